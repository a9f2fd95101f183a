#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace calipra {

// Decodes standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks or other characters)
// that arrives in pieces of any size.
class Base64Decoder {
public:
    // Appends what the piece completes to `output`. False, now and from then on, once the text
    // cannot be Base64.
    [[nodiscard]] bool feed(QByteArrayView text, QByteArray& output);
    // True when the text so far is complete Base64.
    [[nodiscard]] bool finish() const;

private:
    bool fail(QByteArray& output, qsizetype start);

    quint32 m_group = 0;
    int m_count = 0;
    int m_padding = 0;
    bool m_ended = false;
    bool m_failed = false;
};

} // namespace calipra

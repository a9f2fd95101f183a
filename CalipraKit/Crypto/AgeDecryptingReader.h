#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace calipra {

// Reads an age v1 file encrypted to a passphrase from a device, one authenticated chunk at a time:
// every byte it hands out has been checked, and the end is only reported after the chunk marked
// as the last, so a file cut short or altered anywhere fails at the chunk concerned.
class AgeDecryptingReader {
public:
    // Reads the header and derives the key. Throws LibraryCryptoError: corrupt when it is no age
    // file this application opens (AgeHeader::read), wrongPassphrase when the key does not unwrap.
    AgeDecryptingReader(QIODevice& source, const QString& passphrase);
    AgeDecryptingReader(const AgeDecryptingReader&) = delete;
    AgeDecryptingReader& operator=(const AgeDecryptingReader&) = delete;
    ~AgeDecryptingReader();

    // The next chunk's plaintext, or none after the last. Throws LibraryCryptoError::corrupt when
    // the chunk does not authenticate, the file ends before its last chunk or goes on after it.
    [[nodiscard]] std::optional<QByteArray> next();

    // The bytes of the file read so far.
    [[nodiscard]] qint64 bytesRead() const { return m_bytesRead; }

private:
    bool fill(qsizetype wanted);

    QIODevice& m_source;
    QByteArray m_payloadKey;
    QByteArray m_pending;
    quint64 m_counter = 0;
    qint64 m_bytesRead = 0;
    bool m_finished = false;
};

} // namespace calipra

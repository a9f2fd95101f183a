#pragma once

#include "CalipraKit/Crypto/AgeHeader.h"

#include <QByteArray>
#include <QIODevice>

namespace calipra {

// A write-only device that encrypts everything written to it into an open sink as one age v1 file
// for a passphrase: the header and payload nonce when opened, then the payload in authenticated
// chunks of 64 KiB, the last one marked as such by finish(). It holds one chunk at a time, so files
// of any size can be written.
class AgeEncryptingDevice final : public QIODevice {
public:
    static constexpr qsizetype chunkLength = 64 * 1024;

    // Derives the key, which takes as long as the work factor says.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    AgeEncryptingDevice(QIODevice& sink, const QString& passphrase, quint8 log2Cost = AgeHeader::standardLog2Cost);

    // Write-only; writes the header to the sink. False when the sink refuses it.
    bool open(OpenMode mode) override;
    // Seals the last chunk and closes. Without it the file is incomplete and will not open.
    [[nodiscard]] bool finish();
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool sealChunk(bool last);
    bool writeToSink(QByteArrayView bytes);

    QIODevice& m_sink;
    AgeHeader m_header;
    QByteArray m_payloadNonce;
    QByteArray m_payloadKey;
    QByteArray m_chunk;
    quint64 m_counter = 0;
};

} // namespace calipra

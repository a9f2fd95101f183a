#pragma once

#include "CalipraKit/Crypto/AgeHeader.h"

#include "CalipraKit/Crypto/PiecePipe.h"

#include <QByteArray>
#include <QIODevice>

#include <mutex>
#include <thread>

namespace calipra {

// A write-only device that encrypts everything written to it into an open sink as one age v1 file
// for a passphrase: the header and payload nonce when opened, then the payload in authenticated
// chunks of 64 KiB, the last one marked as such by finish(). A thread of its own seals and writes
// the chunks while the writer prepares what follows, so a failing sink may be reported by a later
// write or by finish(). It holds a few chunks at most, so files of any size can be written.
class AgeEncryptingDevice final : public QIODevice {
public:
    static constexpr qsizetype chunkLength = 64 * 1024;

    // Derives the key, which takes as long as the work factor says.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    AgeEncryptingDevice(QIODevice& sink, const QString& passphrase, quint8 log2Cost = AgeHeader::standardLog2Cost);
    ~AgeEncryptingDevice() override;
    AgeEncryptingDevice(const AgeEncryptingDevice&) = delete;
    AgeEncryptingDevice& operator=(const AgeEncryptingDevice&) = delete;

    // Write-only; writes the header to the sink. False when the sink refuses it.
    bool open(OpenMode mode) override;
    // Seals the last chunk and closes. Without it the file is incomplete and will not open.
    [[nodiscard]] bool finish();
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    // The sealing thread: each chunk is sealed once the next one has come, or the pipe has closed
    // and it is known to be the last.
    void sealChunks();
    // Hands the gathered chunk to the sealing thread; false once that has failed.
    bool handOver();
    bool stopSealing();
    [[nodiscard]] QString sinkFailure();
    bool writeToSink(QByteArrayView bytes);

    QIODevice& m_sink;
    AgeHeader m_header;
    QByteArray m_payloadNonce;
    QByteArray m_payloadKey;
    QByteArray m_chunk;
    PiecePipe m_chunks{4};
    std::thread m_sealing;
    std::mutex m_failureMutex;
    QString m_sinkFailure;
};

} // namespace calipra

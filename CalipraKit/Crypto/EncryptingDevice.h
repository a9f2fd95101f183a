#pragma once

#include "CalipraKit/Crypto/ContainerHeader.h"
#include "CalipraKit/Crypto/GcmCipher.h"
#include "CalipraKit/Crypto/PiecePipe.h"

#include <QIODevice>

#include <mutex>
#include <thread>

namespace calipra {

// A write-only device that encrypts everything written to it into an open sink, as one version 2
// container: the header when opened, the ciphertext as it is written, the tag on finish(). A
// thread of its own encrypts and writes to the sink while the writer prepares what follows, so a
// failing sink may be reported by a later write or by finish(). It holds a few slices of data at
// most, so containers of any size can be written.
class EncryptingDevice final : public QIODevice {
public:
    // Derives the key, which takes as long as the parameters say.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    EncryptingDevice(QIODevice& sink, const QString& passphrase,
                     const ScryptParameters& parameters = ScryptParameters::standard());
    ~EncryptingDevice() override;
    EncryptingDevice(const EncryptingDevice&) = delete;
    EncryptingDevice& operator=(const EncryptingDevice&) = delete;

    // Write-only; writes the header to the sink. False when the sink refuses it.
    bool open(OpenMode mode) override;
    // Writes the tag and closes. Without it the container is incomplete and will not open.
    [[nodiscard]] bool finish();
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool writeToSink(QByteArrayView bytes);
    // The encrypting thread: seals each piece and writes it, until the pipe closes or the sink fails.
    void sealPieces();
    // Hands the gathered plaintext to the encrypting thread; false once that has failed.
    bool handOver();
    // Closes the pipe and waits for the encrypting thread; false when it failed.
    bool stopSealing();
    // Why the sink refused a write; empty while it has not.
    [[nodiscard]] QString sinkFailure();

    QIODevice& m_sink;
    ContainerHeader m_header;
    GcmCipher m_cipher;
    QByteArray m_gathered;
    PiecePipe m_pieces;
    std::thread m_sealing;
    std::mutex m_failureMutex;
    QString m_sinkFailure;
};

} // namespace calipra

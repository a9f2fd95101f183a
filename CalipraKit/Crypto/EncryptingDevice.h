#pragma once

#include "CalipraKit/Crypto/ContainerHeader.h"
#include "CalipraKit/Crypto/GcmCipher.h"

#include <QIODevice>

namespace calipra {

// A write-only device that encrypts everything written to it into an open sink, as one version 2
// container: the header when opened, the ciphertext as it is written, the tag on finish(). It
// holds no more than one slice of data, so containers of any size can be written.
class EncryptingDevice final : public QIODevice {
public:
    // Derives the key, which takes as long as the parameters say.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    EncryptingDevice(QIODevice& sink, const QString& passphrase,
                     const ScryptParameters& parameters = ScryptParameters::standard());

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

    QIODevice& m_sink;
    ContainerHeader m_header;
    GcmCipher m_cipher;
    QByteArray m_slice;
};

} // namespace calipra

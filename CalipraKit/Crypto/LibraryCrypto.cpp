/*
 * Seals and opens containers in single calls, wrapping byte arrays in buffers so that memory and
 * devices share the same streaming code. The in-memory decrypt() collects the pieces that the
 * streaming one hands out.
 */
#include "CalipraKit/Crypto/LibraryCrypto.h"

#include "CalipraKit/Crypto/ContainerReader.h"
#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <QBuffer>

#include <openssl/crypto.h>

namespace calipra::LibraryCrypto {

QByteArray encrypt(QByteArrayView plaintext, const QString& passphrase, const ScryptParameters& parameters)
{
    QByteArray container;
    // The 69 bytes are a 53-byte header (8 + 1 + 6 + 1 + 4 + 4 + 1 + 16 + 12) and the 16-byte tag.
    container.reserve(plaintext.size() + version2Overhead);
    QBuffer buffer(&container);
    buffer.open(QIODevice::WriteOnly);
    EncryptingDevice device(buffer, passphrase, parameters);
    if (!device.open(QIODevice::WriteOnly) || device.write(plaintext.data(), plaintext.size()) != plaintext.size()
        || !device.finish())
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    return container;
}

QByteArray decrypt(QByteArrayView container, const QString& passphrase)
{
    QByteArray source = container.toByteArray();
    QBuffer device(&source);
    device.open(QIODevice::ReadOnly);
    QByteArray plaintext;
    // Plaintext is shorter than its container, so appending never reallocates and leaves no old
    // copy outside the reach of the wipe below.
    plaintext.reserve(container.size());
    try {
        decrypt(device, passphrase, [&](QByteArrayView piece) { plaintext.append(piece); });
    } catch (...) {
        OPENSSL_cleanse(plaintext.data(), size_t(plaintext.size()));
        throw;
    }
    return plaintext;
}

void decrypt(QIODevice& container, const QString& passphrase,
             const std::function<void(QByteArrayView)>& untrustedPlaintext)
{
    ContainerReader(passphrase).decrypt(container, untrustedPlaintext);
}

} // namespace calipra::LibraryCrypto

#include "CalipraKit/Crypto/LibraryCrypto.h"

#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Crypto/GcmCipher.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <QBuffer>

#include <openssl/crypto.h>

namespace calipra::LibraryCrypto {
namespace {

static_assert(containerOverhead == GcmCipher::headerLength + GcmCipher::tagLength);

constexpr qint64 readLength = 1 << 20;

[[noreturn]] void fail(LibraryCryptoError::Kind kind)
{
    throw LibraryCryptoError(kind);
}

// Reads until `bytes` is full or the device ends; false when it cannot be read.
bool readUpTo(QIODevice& device, QByteArray& bytes, qint64 wanted)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + wanted);
    qint64 filled = 0;
    while (filled < wanted) {
        const qint64 count = device.read(bytes.data() + start + filled, wanted - filled);
        if (count < 0)
            return false;
        if (count == 0 && !device.waitForReadyRead(-1))
            break;
        filled += count;
    }
    bytes.resize(start + filled);
    return true;
}

} // namespace

QByteArray encrypt(QByteArrayView plaintext, const QString& passphrase)
{
    QByteArray container;
    container.reserve(plaintext.size() + containerOverhead);
    QBuffer buffer(&container);
    buffer.open(QIODevice::WriteOnly);
    EncryptingDevice device(buffer, passphrase);
    if (!device.open(QIODevice::WriteOnly) || device.write(plaintext.data(), plaintext.size()) != plaintext.size()
        || !device.finish())
        fail(LibraryCryptoError::corrupt);
    return container;
}

QByteArray decrypt(QByteArrayView container, const QString& passphrase)
{
    if (container.size() < containerOverhead)
        fail(LibraryCryptoError::corrupt);
    GcmCipher cipher = GcmCipher::forOpening(passphrase, container.first(GcmCipher::headerLength));
    const QByteArrayView ciphertext = container.sliced(GcmCipher::headerLength, container.size() - containerOverhead);
    QByteArray plaintext(ciphertext.size(), Qt::Uninitialized);
    cipher.update(ciphertext, plaintext.data());
    if (!cipher.openTag(container.last(GcmCipher::tagLength))) {
        OPENSSL_cleanse(plaintext.data(), size_t(plaintext.size()));
        fail(LibraryCryptoError::wrongPassphrase);
    }
    return plaintext;
}

void decrypt(QIODevice& container, const QString& passphrase,
             const std::function<void(QByteArrayView)>& untrustedPlaintext)
{
    QByteArray header;
    if (!readUpTo(container, header, GcmCipher::headerLength) || header.size() < GcmCipher::headerLength)
        fail(LibraryCryptoError::corrupt);
    GcmCipher cipher = GcmCipher::forOpening(passphrase, header);
    // The last tagLength bytes read so far may be the tag, so they are held back until more arrive.
    QByteArray pending;
    QByteArray plaintext;
    for (;;) {
        const qsizetype before = pending.size();
        if (!readUpTo(container, pending, readLength))
            fail(LibraryCryptoError::corrupt);
        if (pending.size() == before)
            break;
        const qsizetype ready = pending.size() - GcmCipher::tagLength;
        if (ready <= 0)
            continue;
        plaintext.resize(ready);
        cipher.update(QByteArrayView(pending).first(ready), plaintext.data());
        untrustedPlaintext(plaintext);
        pending.remove(0, ready);
    }
    if (pending.size() < GcmCipher::tagLength)
        fail(LibraryCryptoError::corrupt);
    if (!cipher.openTag(pending))
        fail(LibraryCryptoError::wrongPassphrase);
}

} // namespace calipra::LibraryCrypto

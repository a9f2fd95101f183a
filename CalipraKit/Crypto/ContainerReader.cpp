#include "CalipraKit/Crypto/ContainerReader.h"

#include "CalipraKit/Crypto/ContainerHeader.h"
#include "CalipraKit/Crypto/DeviceReading.h"
#include "CalipraKit/Crypto/GcmCipher.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

namespace calipra {
namespace {

constexpr qint64 readLength = 1 << 20;

[[noreturn]] void fail(LibraryCryptoError::Kind kind)
{
    throw LibraryCryptoError(kind);
}

} // namespace

ContainerReader::ContainerReader(QString passphrase)
    : m_passphrase(std::move(passphrase))
{
}

void ContainerReader::decrypt(QIODevice& container, const std::function<void(QByteArrayView)>& untrustedPlaintext)
{
    const ContainerHeader header = ContainerHeader::read(container);
    if (!m_lastKey || m_lastKey->header != header.bytes())
        m_lastKey.emplace(DerivedKey{header.bytes(), header.deriveKey(m_passphrase)});
    GcmCipher cipher(m_lastKey->key, header.nonce(), header.associatedData(), GcmCipher::Direction::opening);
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

} // namespace calipra

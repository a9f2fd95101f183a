#include "CalipraKit/Crypto/ContainerReader.h"

#include "CalipraKit/Crypto/ContainerHeader.h"
#include "CalipraKit/Crypto/DeviceReading.h"
#include "CalipraKit/Crypto/GcmCipher.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"
#include "CalipraKit/Crypto/PiecePipe.h"

#include <exception>
#include <thread>

namespace calipra {
namespace {

constexpr qint64 readLength = 1 << 20;
// Pieces decrypted ahead of the caller: enough to even out their pace, a few megabytes at most.
constexpr int piecesAhead = 4;

[[noreturn]] void fail(LibraryCryptoError::Kind kind)
{
    throw LibraryCryptoError(kind);
}

// Reads and decrypts the container's body into the pipe; checks the tag after the last piece.
void decryptInto(QIODevice& container, GcmCipher& cipher, PiecePipe& pipe)
{
    // The last tagLength bytes read so far may be the tag, so they are held back until more arrive.
    QByteArray pending;
    for (;;) {
        const qsizetype before = pending.size();
        if (!readUpTo(container, pending, readLength))
            fail(LibraryCryptoError::corrupt);
        if (pending.size() == before)
            break;
        const qsizetype ready = pending.size() - GcmCipher::tagLength;
        if (ready <= 0)
            continue;
        QByteArray plaintext(ready, Qt::Uninitialized);
        cipher.update(QByteArrayView(pending).first(ready), plaintext.data());
        if (!pipe.push(std::move(plaintext)))
            return;
        pending.remove(0, ready);
    }
    if (pending.size() < GcmCipher::tagLength)
        fail(LibraryCryptoError::corrupt);
    if (!cipher.openTag(pending))
        fail(LibraryCryptoError::wrongPassphrase);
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
    // Reading and decrypting run on a thread of their own while the caller takes the plaintext,
    // so that two cores share the work.
    PiecePipe pipe(piecesAhead);
    std::exception_ptr decryptionFailure;
    std::thread decrypting([&] {
        try {
            decryptInto(container, cipher, pipe);
        } catch (...) {
            decryptionFailure = std::current_exception();
        }
        pipe.close();
    });
    try {
        while (const std::optional<QByteArray> piece = pipe.pop())
            untrustedPlaintext(*piece);
    } catch (...) {
        pipe.abandon();
        decrypting.join();
        throw;
    }
    decrypting.join();
    if (decryptionFailure)
        std::rethrow_exception(decryptionFailure);
}

} // namespace calipra

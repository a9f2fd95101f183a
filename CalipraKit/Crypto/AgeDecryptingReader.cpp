/*
 * Turns a stream of sealed chunks back into plaintext, working ahead on a thread. The constructor
 * reads the header and nonce on the caller's thread and derives the payload key. The first next()
 * starts the thread, which gathers, opens and pushes chunks into a pipe while next() pops them. A
 * failure on the thread is kept and thrown from next() after the join.
 */
#include "CalipraKit/Crypto/AgeDecryptingReader.h"

#include "CalipraKit/Crypto/AgeCipher.h"
#include "CalipraKit/Crypto/AgeEncryptingDevice.h"
#include "CalipraKit/Crypto/AgeHeader.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/crypto.h>

namespace calipra {
namespace {

constexpr qsizetype sealedChunkLength = AgeEncryptingDevice::chunkLength + AgeCipher::tagLength;

[[noreturn]] void refuse()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

} // namespace

AgeDecryptingReader::AgeDecryptingReader(QIODevice& source, const QString& passphrase)
    : m_source(source)
{
    const qint64 start = source.pos();
    const AgeHeader header = AgeHeader::read(source);
    QByteArray fileKey = header.fileKey(passphrase);
    const QByteArray nonce = source.read(AgeHeader::payloadNonceLength);
    if (nonce.size() != AgeHeader::payloadNonceLength)
        refuse();
    m_payloadKey = AgeCipher::hkdf(fileKey, nonce, "payload");
    OPENSSL_cleanse(fileKey.data(), size_t(fileKey.size()));
    m_bytesRead = source.pos() - start;
    m_pending.reserve(sealedChunkLength + 1);
}

AgeDecryptingReader::~AgeDecryptingReader()
{
    // The pipe is abandoned before the join so that the thread's push fails and its loop ends. The
    // key is wiped last because the thread opens chunks with it.
    m_chunks.abandon();
    if (m_reading.joinable())
        m_reading.join();
    OPENSSL_cleanse(m_payloadKey.data(), size_t(m_payloadKey.size()));
}

// Tops m_pending up to `wanted` bytes, looping because a device may return fewer than asked. False
// means the source ended first; what did arrive stays in m_pending.
bool AgeDecryptingReader::fill(qsizetype wanted)
{
    while (m_pending.size() < wanted) {
        const qsizetype before = m_pending.size();
        m_pending.resize(wanted);
        const qint64 read = m_source.read(m_pending.data() + before, wanted - before);
        if (read < 0)
            refuse();
        m_pending.resize(before + read);
        m_bytesRead += read;
        if (read == 0)
            return false;
    }
    return true;
}

std::optional<QByteArray> AgeDecryptingReader::next()
{
    if (!m_started) {
        m_started = true;
        m_reading = std::thread([this] { openChunks(); });
    }
    std::optional<QByteArray> chunk = m_chunks.pop();
    if (!chunk) {
        if (m_reading.joinable())
            m_reading.join();
        // Joined, so the thread's failure is seen whole.
        if (m_failure)
            std::rethrow_exception(m_failure);
    }
    return chunk;
}

void AgeDecryptingReader::openChunks()
{
    try {
        while (std::optional<QByteArray> chunk = openChunk()) {
            if (!m_chunks.push(std::move(*chunk)))
                return;
        }
    } catch (...) {
        // An exception leaving the thread's function would end the process.
        m_failure = std::current_exception();
    }
    m_chunks.close();
}

std::optional<QByteArray> AgeDecryptingReader::openChunk()
{
    if (m_finished) {
        return std::nullopt;
    }
    // One byte beyond a full chunk tells whether another follows.
    const bool more = fill(sealedChunkLength + 1);
    const qsizetype length = more ? sealedChunkLength : m_pending.size();
    // The last-chunk flag is part of the nonce, so a file cut at a chunk boundary does not
    // authenticate. With sealedChunkLength + 100 payload bytes, the first round leaves 1 byte
    // pending and the second opens 100 bytes as the last chunk.
    std::optional<QByteArray> plaintext = AgeCipher::open(m_payloadKey, AgeCipher::chunkNonce(m_counter, !more),
                                                          QByteArrayView(m_pending).first(length));
    // Only an empty payload has an empty last chunk.
    if (!plaintext || (!more && plaintext->isEmpty() && m_counter > 0))
        refuse();
    m_pending.remove(0, length);
    ++m_counter;
    m_finished = !more;
    return plaintext;
}

} // namespace calipra

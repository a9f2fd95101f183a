/*
 * Encrypts what is written to it, chunk by chunk, and passes the result to a sink. Written bytes
 * gather in m_chunk, full chunks go into a pipe, and a thread started by open() seals them and
 * writes them out. finish() must follow the last write: it hands over the last chunk, closes the
 * pipe and waits for the thread. A failure on the thread reaches the writer through m_sinkFailure,
 * under a mutex.
 */
#include "CalipraKit/Crypto/AgeEncryptingDevice.h"

#include "CalipraKit/Crypto/AgeCipher.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>

namespace calipra {
namespace {

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    return bytes;
}

// Seals a fresh file key under the passphrase, then forgets the key: the payload key is all the
// device keeps.
struct Keys {
    AgeHeader header;
    QByteArray payloadNonce;
    QByteArray payloadKey;
};

Keys makeKeys(const QString& passphrase, quint8 log2Cost)
{
    QByteArray fileKey = randomBytes(AgeHeader::fileKeyLength);
    // The payload key starts empty because it is derived from the nonce made in this same step.
    Keys keys{AgeHeader::seal(fileKey, passphrase, log2Cost), randomBytes(AgeHeader::payloadNonceLength), {}};
    keys.payloadKey = AgeCipher::hkdf(fileKey, keys.payloadNonce, "payload");
    OPENSSL_cleanse(fileKey.data(), size_t(fileKey.size()));
    return keys;
}

} // namespace

AgeEncryptingDevice::AgeEncryptingDevice(QIODevice& sink, const QString& passphrase, quint8 log2Cost)
    : m_sink(sink)
{
    Keys keys = makeKeys(passphrase, log2Cost);
    m_header = std::move(keys.header);
    m_payloadNonce = std::move(keys.payloadNonce);
    m_payloadKey = std::move(keys.payloadKey);
    m_chunk.reserve(chunkLength);
}

AgeEncryptingDevice::~AgeEncryptingDevice()
{
    // When finish() was not called, the thread is still running; abandoning the pipe makes it
    // leave without sealing a last chunk.
    m_chunks.abandon();
    if (m_sealing.joinable())
        m_sealing.join();
    OPENSSL_cleanse(m_payloadKey.data(), size_t(m_payloadKey.size()));
}

bool AgeEncryptingDevice::open(OpenMode mode)
{
    if (mode != QIODevice::WriteOnly || m_sealing.joinable()) {
        setErrorString(QStringLiteral("an age file can only be written"));
        return false;
    }
    // The header and nonce go out before the thread starts, since from then on the thread writes
    // to the sink.
    if (!writeToSink(m_header.text() + m_payloadNonce))
        return false;
    m_sealing = std::thread([this] { sealChunks(); });
    return QIODevice::open(mode);
}

bool AgeEncryptingDevice::finish()
{
    // What is gathered is the last chunk, empty only when nothing was written at all.
    const bool sealed = handOver() && stopSealing();
    if (!sealed) {
        // A failed handOver() skips stopSealing() above, so the thread is joined here before its
        // failure is read. If it was joined already, this call finds nothing to wait for.
        stopSealing();
        setErrorString(sinkFailure());
    }
    close();
    return sealed;
}

qint64 AgeEncryptingDevice::readData(char*, qint64)
{
    return -1;
}

qint64 AgeEncryptingDevice::writeData(const char* data, qint64 length)
{
    qint64 taken = 0;
    while (taken < length) {
        // A full chunk waits for the next byte: only then is it known not to be the last.
        if (m_chunk.size() == chunkLength && !handOver()) {
            setErrorString(sinkFailure());
            return -1;
        }
        // When exactly chunkLength bytes are written, all of them stay in m_chunk. One more byte
        // hands them over first; without it, finish() sends them as the last chunk.
        const qint64 piece = std::min<qint64>(length - taken, chunkLength - m_chunk.size());
        m_chunk.append(data + taken, piece);
        taken += piece;
    }
    return length;
}

bool AgeEncryptingDevice::handOver()
{
    QByteArray chunk = std::exchange(m_chunk, QByteArray());
    m_chunk.reserve(chunkLength);
    return m_chunks.push(std::move(chunk)) && sinkFailure().isEmpty();
}

void AgeEncryptingDevice::sealChunks()
{
    quint64 counter = 0;
    std::optional<QByteArray> chunk = m_chunks.pop();
    while (chunk) {
        // One chunk is held back until this pop tells whether it is the last, which its nonce must
        // say. Three chunks are sealed with (0, false), (1, false) and (2, true).
        std::optional<QByteArray> next = m_chunks.pop();
        // A writer that gave up leaves the file without a last chunk, so that it never opens.
        if (!next && m_chunks.abandoned())
            return;
        QString failure;
        try {
            const QByteArray sealed = AgeCipher::seal(m_payloadKey, AgeCipher::chunkNonce(counter++, !next), *chunk);
            if (m_sink.write(sealed.constData(), sealed.size()) != sealed.size())
                failure = m_sink.errorString();
        } catch (const LibraryCryptoError&) {
            failure = QStringLiteral("the cipher failed");
        }
        if (!failure.isEmpty()) {
            // The reason is stored before the pipe is abandoned, so a writer whose push then fails
            // finds it in sinkFailure().
            const std::lock_guard lock(m_failureMutex);
            m_sinkFailure = failure;
            m_chunks.abandon();
            return;
        }
        chunk = std::move(next);
    }
}

bool AgeEncryptingDevice::stopSealing()
{
    m_chunks.close();
    if (m_sealing.joinable())
        m_sealing.join();
    return sinkFailure().isEmpty();
}

QString AgeEncryptingDevice::sinkFailure()
{
    const std::lock_guard lock(m_failureMutex);
    return m_sinkFailure;
}

bool AgeEncryptingDevice::writeToSink(QByteArrayView bytes)
{
    if (m_sink.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    setErrorString(m_sink.errorString());
    return false;
}

} // namespace calipra

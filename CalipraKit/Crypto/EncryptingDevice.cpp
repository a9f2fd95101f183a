/*
 * Turns a stream of writes into a container: the caller's thread gathers plaintext into 1 MiB
 * slices and queues them, while a second thread seals them in order and writes them to the sink.
 * The header is written before that thread starts and the tag after it has been joined, so the two
 * threads do not use the sink at the same time. A failure on the second thread comes back through
 * a string guarded by a mutex.
 */
#include "CalipraKit/Crypto/EncryptingDevice.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

namespace calipra {
namespace {

constexpr qsizetype sliceLength = 1 << 20;
// Slices waiting to be sealed: enough to even out the two threads' pace, a few megabytes at most.
constexpr int slicesAhead = 4;

} // namespace

// Members are initialised in the order they are declared, so the header has to stay ahead of the
// cipher, which takes its key, nonce and associated data from it.
EncryptingDevice::EncryptingDevice(QIODevice& sink, const QString& passphrase, const ScryptParameters& parameters)
    : m_sink(sink)
    , m_header(ContainerHeader::fresh(parameters))
    , m_cipher(m_header.deriveKey(passphrase), m_header.nonce(), m_header.associatedData(),
               GcmCipher::Direction::sealing)
    , m_pieces(slicesAhead)
{
}

EncryptingDevice::~EncryptingDevice()
{
    // The thread uses this object's members and must be joined before they go; destroying a
    // joinable std::thread would terminate the program.
    m_pieces.abandon();
    stopSealing();
}

bool EncryptingDevice::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly) || m_sealing.joinable())
        return false;
    if (!QIODevice::open(mode | Unbuffered))
        return false;
    if (writeToSink(m_header.bytes())) {
        m_sealing = std::thread([this] { sealPieces(); });
        return true;
    }
    QIODevice::close();
    return false;
}

bool EncryptingDevice::finish()
{
    if (!isOpen())
        return false;
    // The last, partly filled slice has to be queued before the pipe closes, and the thread joined
    // before the tag is taken, because the tag covers all the ciphertext.
    bool finished = handOver() && stopSealing();
    if (finished) {
        try {
            finished = writeToSink(m_cipher.sealTag());
        } catch (const LibraryCryptoError& error) {
            setErrorString(QString::fromUtf8(error.what()));
            finished = false;
        }
    } else {
        // A failed handOver() skips the join above; after a join already made, this call does not
        // join again.
        stopSealing();
        setErrorString(sinkFailure());
    }
    QIODevice::close();
    return finished;
}

qint64 EncryptingDevice::readData(char*, qint64)
{
    return -1;
}

qint64 EncryptingDevice::writeData(const char* data, qint64 length)
{
    for (qint64 offset = 0; offset < length;) {
        // With 1,000,000 bytes gathered and 100,000 arriving, 48,576 complete the slice and 51,424
        // begin the next.
        const qint64 taken = std::min(sliceLength - m_gathered.size(), length - offset);
        m_gathered.append(data + offset, taken);
        offset += taken;
        if (m_gathered.size() == sliceLength && !handOver()) {
            setErrorString(sinkFailure());
            return -1;
        }
    }
    return length;
}

bool EncryptingDevice::handOver()
{
    if (!m_gathered.isEmpty() && !m_pieces.push(std::exchange(m_gathered, QByteArray())))
        return false;
    // A queued slice is not yet a written one: the failure found here may belong to an earlier
    // slice.
    return sinkFailure().isEmpty();
}

void EncryptingDevice::sealPieces()
{
    QByteArray sealed;
    while (const std::optional<QByteArray> piece = m_pieces.pop()) {
        QString failure;
        try {
            sealed.resize(piece->size());
            m_cipher.update(*piece, sealed.data());
            if (m_sink.write(sealed.constData(), sealed.size()) != sealed.size())
                failure = m_sink.errorString();
        } catch (const LibraryCryptoError& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!failure.isEmpty()) {
            const std::lock_guard lock(m_failureMutex);
            // Recorded before the pipe is abandoned, so that a writer whose push then fails finds
            // the reason.
            m_sinkFailure = failure;
            m_pieces.abandon();
            return;
        }
    }
}

bool EncryptingDevice::stopSealing()
{
    m_pieces.close();
    if (m_sealing.joinable())
        m_sealing.join();
    return sinkFailure().isEmpty();
}

QString EncryptingDevice::sinkFailure()
{
    const std::lock_guard lock(m_failureMutex);
    return m_sinkFailure;
}

bool EncryptingDevice::writeToSink(QByteArrayView bytes)
{
    if (m_sink.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    setErrorString(m_sink.errorString());
    return false;
}

} // namespace calipra

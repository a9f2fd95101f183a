#include "CalipraKit/Crypto/EncryptingDevice.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

namespace calipra {
namespace {

constexpr qint64 sliceLength = 1 << 20;

} // namespace

EncryptingDevice::EncryptingDevice(QIODevice& sink, const QString& passphrase, const ScryptParameters& parameters)
    : m_sink(sink)
    , m_header(ContainerHeader::fresh(parameters))
    , m_cipher(m_header.deriveKey(passphrase), m_header.nonce(), m_header.associatedData(),
               GcmCipher::Direction::sealing)
{
}

bool EncryptingDevice::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly))
        return false;
    if (!QIODevice::open(mode | Unbuffered))
        return false;
    if (writeToSink(m_header.bytes()))
        return true;
    QIODevice::close();
    return false;
}

bool EncryptingDevice::finish()
{
    if (!isOpen())
        return false;
    bool finished = false;
    try {
        finished = writeToSink(m_cipher.sealTag());
    } catch (const LibraryCryptoError& error) {
        setErrorString(QString::fromUtf8(error.what()));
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
    try {
        for (qint64 offset = 0; offset < length; offset += sliceLength) {
            const QByteArrayView plain(data + offset, std::min(sliceLength, length - offset));
            m_slice.resize(plain.size());
            m_cipher.update(plain, m_slice.data());
            if (!writeToSink(m_slice))
                return -1;
        }
    } catch (const LibraryCryptoError& error) {
        setErrorString(QString::fromUtf8(error.what()));
        return -1;
    }
    return length;
}

bool EncryptingDevice::writeToSink(QByteArrayView bytes)
{
    if (m_sink.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    setErrorString(m_sink.errorString());
    return false;
}

} // namespace calipra

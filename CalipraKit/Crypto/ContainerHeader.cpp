/*
 * Builds the header of a new container and parses that of an existing one, keeping the stored
 * bytes unchanged beside the salt and scrypt parameters picked out of them. Both paths append to
 * one byte array in stored order, so the nonce ends up as its last 12 bytes. Absent parameters
 * mark version 1, and that alone decides the associated data and the key derivation.
 */
#include "CalipraKit/Crypto/ContainerHeader.h"

#include "CalipraKit/Crypto/DeviceReading.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <QtEndian>

#include <openssl/rand.h>

namespace calipra {
namespace {

// Seven letters and the version byte, 8 bytes in all; the literal's terminating zero is not
// counted.
const QByteArray magic = QByteArrayLiteral("CALIPRA\x02");
const QByteArray scryptName = QByteArrayLiteral("scrypt");

[[noreturn]] void fail()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        fail();
    return bytes;
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char encoded[4];
    qToBigEndian(value, encoded);
    bytes.append(encoded, 4);
}

// Reads exactly `count` more bytes onto `bytes`; fails when the device ends or cannot be read.
void readOnto(QIODevice& device, QByteArray& bytes, qsizetype count)
{
    const qsizetype wanted = bytes.size() + count;
    if (!readUpTo(device, bytes, count) || bytes.size() != wanted)
        fail();
}

quint8 readByte(QIODevice& device, QByteArray& bytes)
{
    readOnto(device, bytes, 1);
    return quint8(bytes.back());
}

quint32 readBigEndian(QIODevice& device, QByteArray& bytes)
{
    readOnto(device, bytes, 4);
    // The value is the four bytes just appended: 00 00 00 08 gives 8.
    return qFromBigEndian<quint32>(bytes.constData() + bytes.size() - 4);
}

} // namespace

ContainerHeader::ContainerHeader(QByteArray bytes, QByteArray salt, std::optional<ScryptParameters> parameters)
    : m_bytes(std::move(bytes))
    , m_salt(std::move(salt))
    , m_parameters(parameters)
{
}

ContainerHeader ContainerHeader::fresh(const ScryptParameters& parameters)
{
    const QByteArray salt = randomBytes(saltLength);
    QByteArray bytes = magic;
    // Name length, cost and salt length are stored as one byte each; the two lengths are 6 and 16
    // here.
    bytes.append(char(scryptName.size())).append(scryptName).append(char(parameters.log2Cost));
    appendBigEndian(bytes, parameters.blockSize);
    appendBigEndian(bytes, parameters.parallelism);
    bytes.append(char(salt.size())).append(salt).append(randomBytes(nonceLength));
    return ContainerHeader(bytes, salt, parameters);
}

ContainerHeader ContainerHeader::read(QIODevice& container)
{
    QByteArray bytes;
    readOnto(container, bytes, magic.size());
    if (bytes != magic) {
        // A first version container: the 8 bytes read so far begin its salt.
        readOnto(container, bytes, saltLength + nonceLength - bytes.size());
        // The 20 bytes just added (16 + 12 - 8) complete a 28-byte header; without parameters it
        // counts as version 1.
        return ContainerHeader(bytes, bytes.first(saltLength), std::nullopt);
    }
    const quint8 nameLength = readByte(container, bytes);
    readOnto(container, bytes, nameLength);
    if (bytes.last(nameLength) != scryptName)
        fail();
    ScryptParameters parameters;
    parameters.log2Cost = readByte(container, bytes);
    parameters.blockSize = readBigEndian(container, bytes);
    parameters.parallelism = readBigEndian(container, bytes);
    // These numbers come from the container and set how costly the derivation is, so they are
    // checked before any key is derived.
    if (!parameters.acceptable())
        fail();
    const quint8 saltSize = readByte(container, bytes);
    // A longer salt is accepted, up to the 255 bytes its one-byte length can state.
    if (saltSize < saltLength)
        fail();
    readOnto(container, bytes, saltSize);
    const QByteArray salt = bytes.last(saltSize);
    readOnto(container, bytes, nonceLength);
    return ContainerHeader(bytes, salt, parameters);
}

QByteArrayView ContainerHeader::associatedData() const
{
    return m_parameters ? QByteArrayView(m_bytes) : QByteArrayView();
}

PassphraseKey ContainerHeader::deriveKey(const QString& passphrase) const
{
    return m_parameters ? PassphraseKey::scrypt(passphrase, m_salt, *m_parameters)
                        : PassphraseKey::hkdf(passphrase, m_salt);
}

} // namespace calipra

/*
 * Builds, parses and unlocks the text header of an age file encrypted to a passphrase. Sealing
 * wraps the file key under a key that scrypt derives from passphrase and salt, then adds a MAC
 * keyed from the file key itself. Reading checks only the form; the contents are authenticated
 * when fileKey() unwraps the key and compares the MAC. Both directions compute the MAC over
 * authenticatedText(), which rebuilds the text from the fields, so salt, cost and wrapped key must
 * be set before it.
 */
#include "CalipraKit/Crypto/AgeHeader.h"

#include "CalipraKit/Crypto/AgeCipher.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"
#include "CalipraKit/Crypto/PassphraseKey.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace calipra {
namespace {

constexpr char versionLine[] = "age-encryption.org/v1";
constexpr char scryptLabel[] = "age-encryption.org/v1/scrypt";
// Longer than any line of a header this application opens.
constexpr qint64 longestLine = 128;
constexpr auto base64Options = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

[[noreturn]] void refuse()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        refuse();
    return bytes;
}

// Canonical unpadded Base64 of exactly `length` bytes, as age requires.
QByteArray decodeBase64(QByteArrayView text, qsizetype length)
{
    const auto decoded
        = QByteArray::fromBase64Encoding(text.toByteArray(), base64Options | QByteArray::AbortOnBase64DecodingErrors);
    // Decoding alone would let several spellings through: 16 bytes take 22 characters, and the
    // last one carries four unused bits. Encoding the result again and comparing leaves one
    // spelling, which authenticatedText() relies on when it rebuilds a header that was read.
    if (!decoded || decoded.decoded.size() != length || decoded.decoded.toBase64(base64Options) != text)
        refuse();
    return decoded.decoded;
}

QByteArray readLine(QIODevice& source)
{
    QByteArray line = source.readLine(longestLine);
    // A line cut off by longestLine or by the end of the data has no newline, so both are refused
    // here.
    if (!line.endsWith('\n'))
        refuse();
    line.chop(1);
    return line;
}

PassphraseKey wrapKey(const QString& passphrase, const QByteArray& salt, quint8 log2Cost)
{
    return PassphraseKey::scrypt(passphrase, QByteArray(scryptLabel) + salt, ScryptParameters{log2Cost, 8, 1});
}

// The view borrows the key's memory, so the key must outlive it; a temporary made within the same
// full expression lives long enough.
QByteArrayView keyBytes(const PassphraseKey& key)
{
    return {reinterpret_cast<const char*>(key.data()), PassphraseKey::length};
}

QByteArray headerMac(const QByteArray& fileKey, const QByteArray& text)
{
    return AgeCipher::hmac(AgeCipher::hkdf(fileKey, {}, "header"), text);
}

} // namespace

AgeHeader AgeHeader::seal(const QByteArray& fileKey, const QString& passphrase, quint8 log2Cost)
{
    AgeHeader header;
    header.salt = randomBytes(saltLength);
    header.log2Cost = log2Cost;
    // The nonce is the same for every header, so the wrapping key must not repeat; the fresh salt
    // is what varies it.
    header.wrappedFileKey = AgeCipher::seal(keyBytes(wrapKey(passphrase, header.salt, log2Cost)),
                                            QByteArray(AgeCipher::nonceLength, '\0'), fileKey);
    header.mac = headerMac(fileKey, header.authenticatedText());
    return header;
}

AgeHeader AgeHeader::read(QIODevice& source)
{
    if (readLine(source) != versionLine)
        refuse();
    const QList<QByteArray> stanza = readLine(source).split(' ');
    // The log2 cost in decimal without leading zeros.
    if (stanza.size() != 4 || stanza[0] != "->" || stanza[1] != "scrypt" || stanza[3].isEmpty()
        || (stanza[3].size() > 1 && stanza[3].startsWith('0')))
        refuse();
    bool isNumber = false;
    const uint log2Cost = stanza[3].toUInt(&isNumber);
    // Checked before any key is derived, so the file cannot impose a larger cost: 18 passes, 19 is
    // refused.
    if (!isNumber || log2Cost < 1 || log2Cost > maximumLog2Cost)
        refuse();
    AgeHeader header;
    header.salt = decodeBase64(stanza[2], saltLength);
    header.log2Cost = quint8(log2Cost);
    // A wrapped key fits one body line, shorter than the 64 columns that would call for another.
    header.wrappedFileKey = decodeBase64(readLine(source), fileKeyLength + AgeCipher::tagLength);
    const QByteArray macLine = readLine(source);
    if (!macLine.startsWith("--- "))
        refuse();
    header.mac = decodeBase64(QByteArrayView(macLine).sliced(4), 32);
    return header;
}

QByteArray AgeHeader::fileKey(const QString& passphrase) const
{
    std::optional<QByteArray> key = AgeCipher::open(keyBytes(wrapKey(passphrase, salt, log2Cost)),
                                                    QByteArray(AgeCipher::nonceLength, '\0'), wrappedFileKey);
    if (!key)
        throw LibraryCryptoError(LibraryCryptoError::wrongPassphrase);
    // The MAC's key comes from the file key, so this check can only follow the unwrapping.
    const QByteArray expected = headerMac(*key, authenticatedText());
    if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), size_t(mac.size())) != 0)
        refuse();
    return *key;
}

QByteArray AgeHeader::authenticatedText() const
{
    return QByteArray(versionLine) + "\n-> scrypt " + salt.toBase64(base64Options) + ' ' + QByteArray::number(log2Cost)
           + '\n' + wrappedFileKey.toBase64(base64Options) + "\n---";
}

QByteArray AgeHeader::text() const
{
    return authenticatedText() + ' ' + mac.toBase64(base64Options) + '\n';
}

bool AgeHeader::begins(QByteArrayView start)
{
    // The newline keeps a longer version such as "age-encryption.org/v10" from matching.
    return start.startsWith(QByteArray(versionLine) + '\n');
}

} // namespace calipra

/*
 * Seals and opens single messages with OpenSSL's ChaCha20-Poly1305, builds the nonces of payload
 * chunks, and derives keys and MACs. Sealing and opening share one setup step, which checks the
 * key and nonce and prepares a context for one direction. No state is kept between calls, so the
 * caller must not use a nonce twice under the same key. OpenSSL failures leave as
 * LibraryCryptoError::corrupt, whereas bytes that do not authenticate come back from open as none.
 */
#include "CalipraKit/Crypto/AgeCipher.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>

namespace calipra::AgeCipher {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

CipherContext start(QByteArrayView key, QByteArrayView nonce, bool sealing)
{
    // OpenSSL takes the key and nonce as bare pointers without lengths, so a short view has to be
    // turned away here or it would be read past its end.
    if (key.size() != keyLength || nonce.size() != nonceLength)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_chacha20_poly1305(), nullptr, bytes(key), bytes(nonce), sealing ? 1 : 0)
               != 1)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    return context;
}

[[noreturn]] void fail()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

} // namespace

QByteArray seal(QByteArrayView key, QByteArrayView nonce, QByteArrayView plaintext)
{
    const CipherContext context = start(key, nonce, true);
    // The ciphertext is as long as the plaintext and the tag fills the 16 bytes behind it: 100
    // bytes in give 116 out. The tag exists only after EVP_CipherFinal_ex, so the order of the
    // calls below matters.
    QByteArray sealed(plaintext.size() + tagLength, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), bytes(sealed), &written, bytes(plaintext), int(plaintext.size())) != 1
        || EVP_CipherFinal_ex(context.get(), bytes(sealed) + written, &finalWritten) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, int(tagLength), bytes(sealed) + plaintext.size())
               != 1)
        fail();
    return sealed;
}

std::optional<QByteArray> open(QByteArrayView key, QByteArrayView nonce, QByteArrayView sealed)
{
    // Exactly 16 bytes go on: that is the tag of an empty plaintext.
    if (sealed.size() < tagLength)
        return std::nullopt;
    const CipherContext context = start(key, nonce, false);
    const qsizetype length = sealed.size() - tagLength;
    QByteArray plaintext(length, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    QByteArray tag = sealed.last(tagLength).toByteArray();
    if (EVP_CipherUpdate(context.get(), bytes(plaintext), &written, bytes(sealed), int(length)) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, int(tagLength), tag.data()) != 1)
        fail();
    // The tag is compared here, after the bytes were decrypted, so the plaintext must not be
    // handed out before this call succeeds.
    if (EVP_CipherFinal_ex(context.get(), bytes(plaintext) + written, &finalWritten) != 1)
        return std::nullopt;
    return plaintext;
}

QByteArray chunkNonce(quint64 counter, bool last)
{
    QByteArray nonce(nonceLength, '\0');
    // The counter's 8 bytes fill places 3 to 10, lowest byte last, and places 0 to 2 stay zero.
    // Counter 258 puts 2 in place 10 and 1 in place 9.
    for (int index = 10; index >= 3; --index, counter >>= 8)
        nonce[index] = char(counter & 0xff);
    nonce[11] = last ? '\x01' : '\0';
    return nonce;
}

QByteArray hkdf(QByteArrayView secret, QByteArrayView salt, QByteArrayView info)
{
    char digest[] = "SHA256";
    // OpenSSL takes no null pointer for an empty salt.
    static const char noSalt = 0;
    OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<char*>(secret.data()), size_t(secret.size())),
        OSSL_PARAM_construct_octet_string(
            OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.isEmpty() ? &noSalt : salt.data()), size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info.data()), size_t(info.size())),
        OSSL_PARAM_construct_end()};
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    QByteArray key(keyLength, Qt::Uninitialized);
    const bool derived = context && EVP_KDF_derive(context, bytes(key), size_t(key.size()), parameters) == 1;
    // Both free functions accept null, and they run before the check so that a failed derivation
    // leaks nothing.
    EVP_KDF_CTX_free(context);
    EVP_KDF_free(kdf);
    if (!derived)
        fail();
    return key;
}

QByteArray hmac(QByteArrayView key, QByteArrayView message)
{
    QByteArray mac(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), bytes(message), size_t(message.size()), bytes(mac), &length)
        || length != 32)
        fail();
    return mac;
}

} // namespace calipra::AgeCipher

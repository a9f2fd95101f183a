/*
 * Turns a passphrase and a salt into a 32-byte key through OpenSSL's EVP_KDF interface. The HKDF
 * and scrypt factories fill a parameter list and hand it to derive, which writes straight into the
 * new key or throws. The parameters only point at the caller's locals, so those must outlive the
 * derive call.
 */
#include "CalipraKit/Crypto/PassphraseKey.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <vector>

namespace calipra {
namespace {

constexpr char keyLabel[] = "Calipra.Backup.Key";
// The label goes into the derivation without its terminating zero, 18 bytes in all; a changed byte
// would give different HKDF keys.
static_assert(sizeof(keyLabel) - 1 == 18);

// The passphrase's UTF-8 bytes for as long as a derivation needs them, wiped afterwards.
class Secret {
public:
    explicit Secret(const QString& passphrase)
        : m_bytes(passphrase.toUtf8())
    {
    }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    // toUtf8 made this buffer and copying is deleted, so data() does not detach and the wipe hits
    // the bytes that were used.
    ~Secret() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }

    // The parameter must not be null even when the passphrase is empty.
    [[nodiscard]] void* data() { return m_bytes.isEmpty() ? static_cast<void*>(&m_empty) : m_bytes.data(); }
    [[nodiscard]] size_t size() const { return size_t(m_bytes.size()); }

private:
    QByteArray m_bytes;
    unsigned char m_empty = 0;
};

void* octets(QByteArrayView bytes)
{
    return const_cast<char*>(bytes.data());
}

void derive(const char* kdfName, std::vector<OSSL_PARAM> parameters, unsigned char* key)
{
    // OpenSSL walks the array up to this end marker; callers leave it out.
    parameters.push_back(OSSL_PARAM_construct_end());
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, kdfName, nullptr);
    EVP_KDF_CTX* context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    const bool derived = context && EVP_KDF_derive(context, key, PassphraseKey::length, parameters.data()) == 1;
    // Both frees accept null and run before the throw, so a failed fetch or derivation leaks
    // nothing.
    EVP_KDF_CTX_free(context);
    EVP_KDF_free(kdf);
    if (!derived)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

} // namespace

PassphraseKey::~PassphraseKey()
{
    OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
}

PassphraseKey PassphraseKey::hkdf(const QString& passphrase, QByteArrayView salt)
{
    Secret secret(passphrase);
    // Writable because the parameter takes a char*; the length 0 given below makes OpenSSL measure
    // the string itself.
    char digest[] = "SHA256";
    PassphraseKey key;
    derive("HKDF",
           {OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, secret.data(), secret.size()),
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, octets(salt), size_t(salt.size())),
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(keyLabel), sizeof(keyLabel) - 1)},
           key.m_bytes.data());
    return key;
}

PassphraseKey PassphraseKey::scrypt(const QString& passphrase, QByteArrayView salt, const ScryptParameters& parameters)
{
    // Must precede the shift and the derivation: it bounds log2Cost to 1 to 24 and the memory to
    // 256 MiB.
    if (!parameters.acceptable())
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    Secret secret(passphrase);
    // scrypt takes N itself: a log2Cost of 15 gives 32768, which with a block size of 8 needs 128
    // * 8 * 32768 bytes, 32 MiB.
    uint64_t cost = uint64_t(1) << parameters.log2Cost;
    uint32_t blockSize = parameters.blockSize;
    uint32_t parallelism = parameters.parallelism;
    // OpenSSL refuses what needs more than its limit, which must cover the accepted parameters.
    uint64_t memoryLimit = 2 * ScryptParameters::maximumMemoryBytes;
    PassphraseKey key;
    derive("SCRYPT",
           {OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, secret.data(), secret.size()),
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, octets(salt), size_t(salt.size())),
            OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &cost),
            OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &blockSize),
            OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &parallelism),
            OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_MAXMEM, &memoryLimit)},
           key.m_bytes.data());
    return key;
}

} // namespace calipra

#include "CalipraKit/Crypto/GcmCipher.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <array>

namespace calipra {
namespace {

constexpr char keyLabel[] = "Calipra.Backup.Key";
static_assert(sizeof(keyLabel) - 1 == 18);

using Key = std::array<unsigned char, 32>;

[[noreturn]] void fail()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

// Wipes the key when it goes out of scope, however that happens.
struct KeyGuard {
    Key bytes{};
    ~KeyGuard() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// HKDF-SHA256 over the passphrase's UTF-8 bytes exactly as typed, with the container's salt.
void deriveKey(const QString& passphrase, QByteArrayView salt, Key& key)
{
    QByteArray secret = passphrase.toUtf8();
    // The key parameter must not be null even when the passphrase is empty.
    unsigned char emptySecret = 0;
    void* secretBytes = secret.isEmpty() ? static_cast<void*>(&emptySecret) : static_cast<void*>(secret.data());
    char digest[] = "SHA256";
    const std::array<OSSL_PARAM, 5> parameters{
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, secretBytes, size_t(secret.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.data()), size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(keyLabel), sizeof(keyLabel) - 1),
        OSSL_PARAM_construct_end(),
    };
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    const bool derived = context && EVP_KDF_derive(context, key.data(), key.size(), parameters.data()) == 1;
    EVP_KDF_CTX_free(context);
    EVP_KDF_free(kdf);
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    if (!derived)
        fail();
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        fail();
    return bytes;
}

} // namespace

void GcmCipher::ContextDeleter::operator()(evp_cipher_ctx_st* context) const
{
    EVP_CIPHER_CTX_free(context);
}

GcmCipher GcmCipher::forSealing(const QString& passphrase)
{
    return GcmCipher(passphrase, randomBytes(saltLength) + randomBytes(nonceLength), true);
}

GcmCipher GcmCipher::forOpening(const QString& passphrase, QByteArrayView header)
{
    if (header.size() != headerLength)
        fail();
    return GcmCipher(passphrase, header.toByteArray(), false);
}

GcmCipher::GcmCipher(const QString& passphrase, QByteArray header, bool sealing)
    : m_header(std::move(header))
    , m_context(EVP_CIPHER_CTX_new())
{
    KeyGuard key;
    deriveKey(passphrase, QByteArrayView(m_header).first(saltLength), key.bytes);
    const auto* nonce = reinterpret_cast<const unsigned char*>(m_header.constData() + saltLength);
    if (!m_context
        || EVP_CipherInit_ex(m_context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, sealing ? 1 : 0) != 1
        || EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonceLength), nullptr) != 1
        || EVP_CipherInit_ex(m_context.get(), nullptr, nullptr, key.bytes.data(), nonce, -1) != 1)
        fail();
}

void GcmCipher::update(QByteArrayView input, char* output)
{
    // The cipher takes int lengths, so very large inputs go through in slices.
    constexpr qsizetype sliceLength = 1 << 30;
    for (qsizetype offset = 0; offset < input.size(); offset += sliceLength) {
        const int length = int(std::min(sliceLength, input.size() - offset));
        int written = 0;
        if (EVP_CipherUpdate(m_context.get(), reinterpret_cast<unsigned char*>(output + offset), &written,
                             reinterpret_cast<const unsigned char*>(input.data() + offset), length)
                != 1
            || written != length)
            fail();
    }
}

QByteArray GcmCipher::sealTag()
{
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    QByteArray tag(tagLength, Qt::Uninitialized);
    if (EVP_CipherFinal_ex(m_context.get(), rest, &written) != 1 || written != 0
        || EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_GET_TAG, int(tagLength), tag.data()) != 1)
        fail();
    return tag;
}

bool GcmCipher::openTag(QByteArrayView tag)
{
    if (tag.size() != tagLength)
        return false;
    QByteArray expected = tag.toByteArray();
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    return EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_TAG, int(tagLength), expected.data()) == 1
        && EVP_CipherFinal_ex(m_context.get(), rest, &written) == 1 && written == 0;
}

} // namespace calipra

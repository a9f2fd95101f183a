/*
 * Computes SHA-256 piece by piece in one OpenSSL context, which the constructor sets up, add()
 * feeds and hexDigest() resets, so one object can hash several streams in turn. A failing digest
 * call throws.
 */
#include "CalipraKit/Crypto/Sha256.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/evp.h>

namespace calipra {

void Sha256::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

void Sha256::add(QByteArrayView bytes)
{
    if (EVP_DigestUpdate(m_context.get(), bytes.data(), size_t(bytes.size())) != 1)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

QByteArray Sha256::hexDigest()
{
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1
        || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        throw LibraryCryptoError(LibraryCryptoError::corrupt);
    // The buffer has room for OpenSSL's largest digest; SHA-256 fills 32 bytes, which become 64
    // hex digits.
    digest.truncate(length);
    return digest.toHex();
}

} // namespace calipra

/*
 * Runs one AES-256-GCM pass on an OpenSSL context that the object owns. The constructor sets the
 * key, nonce and direction and feeds in the associated data; update() then takes the text in
 * stream order over as many calls as needed, and sealTag() or openTag() ends the pass. OpenSSL
 * failures become corrupt errors, except in openTag(), which returns false.
 */
#include "CalipraKit/Crypto/GcmCipher.h"

#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include <openssl/evp.h>

namespace calipra {
namespace {

[[noreturn]] void fail()
{
    throw LibraryCryptoError(LibraryCryptoError::corrupt);
}

} // namespace

void GcmCipher::ContextDeleter::operator()(evp_cipher_ctx_st* context) const
{
    EVP_CIPHER_CTX_free(context);
}

GcmCipher::GcmCipher(const PassphraseKey& key, QByteArrayView nonce, QByteArrayView associatedData, Direction direction)
    : m_context(EVP_CIPHER_CTX_new())
{
    const int encrypting = direction == Direction::sealing ? 1 : 0;
    int written = 0;
    // The nonce length must be set after the cipher is chosen and before the nonce is read, hence
    // two init calls. The -1 in the second keeps the direction set by the first.
    if (!m_context || EVP_CipherInit_ex(m_context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypting) != 1
        || EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1
        || EVP_CipherInit_ex(m_context.get(), nullptr, nullptr, key.data(),
                             reinterpret_cast<const unsigned char*>(nonce.data()), -1)
               != 1)
        fail();
    // A null output marks the input as associated data, which has to go in before any text.
    if (!associatedData.isEmpty()
        && EVP_CipherUpdate(m_context.get(), nullptr, &written,
                            reinterpret_cast<const unsigned char*>(associatedData.data()), int(associatedData.size()))
               != 1)
        fail();
}

void GcmCipher::update(QByteArrayView input, char* output)
{
    // The cipher takes int lengths, so very large inputs go through in slices.
    constexpr qsizetype sliceLength = 1 << 30;
    for (qsizetype offset = 0; offset < input.size(); offset += sliceLength) {
        // An input of 2.5 GiB takes three rounds: 1 GiB, 1 GiB and 0.5 GiB.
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
    // GCM holds back no bytes, so the final call must write none; the tag can be read only after
    // it.
    if (EVP_CipherFinal_ex(m_context.get(), rest, &written) != 1 || written != 0
        || EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_GET_TAG, int(tagLength), tag.data()) != 1)
        fail();
    return tag;
}

bool GcmCipher::openTag(QByteArrayView tag)
{
    if (tag.size() != tagLength)
        return false;
    // OpenSSL's control call takes a non-const pointer, so it gets a copy.
    QByteArray expected = tag.toByteArray();
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    // The tag is set first because the final call is what compares it.
    return EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_TAG, int(tagLength), expected.data()) == 1
           && EVP_CipherFinal_ex(m_context.get(), rest, &written) == 1 && written == 0;
}

} // namespace calipra

#pragma once

#include "CalipraKit/Crypto/PassphraseKey.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_cipher_ctx_st;

namespace calipra {

// One AES-256-GCM pass over a container's ciphertext, under a key derived from its header.
class GcmCipher {
public:
    static constexpr qsizetype tagLength = 16;

    enum class Direction { sealing, opening };

    // `associatedData` is authenticated with the ciphertext but not encrypted.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    GcmCipher(const PassphraseKey& key, QByteArrayView nonce, QByteArrayView associatedData, Direction direction);

    // Encrypts or decrypts `input` into `output`, which has room for input.size() bytes.
    // Throws LibraryCryptoError::corrupt on a cipher failure.
    void update(QByteArrayView input, char* output);
    // Sealing only: ends the pass and returns the tag.
    [[nodiscard]] QByteArray sealTag();
    // Opening only: ends the pass; false when the data does not authenticate under the tag.
    [[nodiscard]] bool openTag(QByteArrayView tag);

private:
    struct ContextDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };

    std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> m_context;
};

} // namespace calipra

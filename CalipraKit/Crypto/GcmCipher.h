#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct evp_cipher_ctx_st;

namespace calipra {

// One AES-256-GCM pass under a key derived by HKDF-SHA256 from a passphrase and a salt. A container
// starts with the header salt ‖ nonce and ends with the tag; the bytes between are the ciphertext.
class GcmCipher {
public:
    static constexpr qsizetype saltLength = 16;
    static constexpr qsizetype nonceLength = 12;
    static constexpr qsizetype headerLength = saltLength + nonceLength;
    static constexpr qsizetype tagLength = 16;

    // A fresh random salt and nonce. Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    [[nodiscard]] static GcmCipher forSealing(const QString& passphrase);
    // The salt and nonce of an existing container, `header` being its first headerLength bytes.
    // Throws LibraryCryptoError::corrupt when the cipher cannot be set up.
    [[nodiscard]] static GcmCipher forOpening(const QString& passphrase, QByteArrayView header);

    [[nodiscard]] const QByteArray& header() const { return m_header; }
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

    GcmCipher(const QString& passphrase, QByteArray header, bool sealing);

    QByteArray m_header;
    std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> m_context;
};

} // namespace calipra

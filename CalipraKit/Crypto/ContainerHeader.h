#pragma once

#include "CalipraKit/Crypto/PassphraseKey.h"
#include "CalipraKit/Crypto/ScryptParameters.h"

#include <QByteArray>
#include <QIODevice>

namespace calipra {

// What precedes the ciphertext of a container, in either version:
//  1: salt (16) ‖ nonce (12); the key from HKDF-SHA256; no additional data.
//  2: "CALIPRA" ‖ 0x02 ‖ KDF name length (1) ‖ "scrypt" ‖ log2 N (1) ‖ r (4, big-endian) ‖
//     p (4, big-endian) ‖ salt length (1) ‖ salt ‖ nonce (12); the key from scrypt; the header's
//     bytes are the cipher's additional data, so none of them can be altered unnoticed.
class ContainerHeader {
public:
    static constexpr qsizetype nonceLength = 12;
    static constexpr qsizetype saltLength = 16;

    // A version 2 header with a fresh random salt and nonce.
    // Throws LibraryCryptoError::corrupt when no random bytes can be had.
    [[nodiscard]] static ContainerHeader fresh(const ScryptParameters& parameters);
    // Reads the header at the device's position: version 2 when it starts with the magic, else
    // version 1. Throws LibraryCryptoError::corrupt when it is cut short, unreadable, or names a KDF
    // or parameters this application does not derive with.
    [[nodiscard]] static ContainerHeader read(QIODevice& container);

    [[nodiscard]] int version() const { return m_parameters ? 2 : 1; }
    // The header as it is stored.
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }
    [[nodiscard]] QByteArrayView nonce() const { return QByteArrayView(m_bytes).last(nonceLength); }
    [[nodiscard]] QByteArrayView associatedData() const;
    // Takes as long as the parameters say. Throws LibraryCryptoError::corrupt.
    [[nodiscard]] PassphraseKey deriveKey(const QString& passphrase) const;

private:
    ContainerHeader(QByteArray bytes, QByteArray salt, std::optional<ScryptParameters> parameters);

    QByteArray m_bytes;
    QByteArray m_salt;
    std::optional<ScryptParameters> m_parameters;
};

} // namespace calipra

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace calipra::AgeCipher {

// ChaCha20-Poly1305 (RFC 8439) as age uses it: a 32-byte key, a 12-byte nonce, no associated data,
// the 16-byte tag after the ciphertext.
inline constexpr qsizetype keyLength = 32;
inline constexpr qsizetype nonceLength = 12;
inline constexpr qsizetype tagLength = 16;

// Throws LibraryCryptoError::corrupt when the cipher fails.
[[nodiscard]] QByteArray seal(QByteArrayView key, QByteArrayView nonce, QByteArrayView plaintext);
// None when the bytes do not authenticate. Throws LibraryCryptoError::corrupt when the cipher fails.
[[nodiscard]] std::optional<QByteArray> open(QByteArrayView key, QByteArrayView nonce, QByteArrayView sealed);

// The nonce of payload chunk `counter`: the counter as 11 bytes big-endian, then 1 for the last chunk.
[[nodiscard]] QByteArray chunkNonce(quint64 counter, bool last);

// HKDF-SHA-256 to 32 bytes. Throws LibraryCryptoError::corrupt when the derivation fails.
[[nodiscard]] QByteArray hkdf(QByteArrayView secret, QByteArrayView salt, QByteArrayView info);
// HMAC-SHA-256. Throws LibraryCryptoError::corrupt when it fails.
[[nodiscard]] QByteArray hmac(QByteArrayView key, QByteArrayView message);

} // namespace calipra::AgeCipher

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace calipra::LibraryCrypto {

// A container is salt (16) ‖ nonce (12) ‖ ciphertext ‖ tag (16): AES-256-GCM without additional data,
// under a key derived by HKDF-SHA256 from the passphrase's UTF-8 bytes exactly as typed and the salt.
inline constexpr qsizetype containerOverhead = 44;

// Seals the plaintext under the passphrase with a fresh salt and nonce.
// Throws LibraryCryptoError::corrupt when the cipher fails.
[[nodiscard]] QByteArray encrypt(QByteArrayView plaintext, const QString& passphrase);

// Opens a container. Throws LibraryCryptoError: corrupt when it is too short to be one,
// wrongPassphrase when it does not authenticate. Never returns unauthenticated bytes.
[[nodiscard]] QByteArray decrypt(QByteArrayView container, const QString& passphrase);

// Opens a container read from `container` to its end, handing the plaintext piece by piece to
// `untrustedPlaintext` as it is decrypted, before the tag has been checked. The pieces are
// authentic only if the call returns; when it throws they must be thrown away. Throws
// LibraryCryptoError as decrypt() does (an unreadable container counts as corrupt), and passes on
// whatever `untrustedPlaintext` throws.
void decrypt(QIODevice& container, const QString& passphrase,
             const std::function<void(QByteArrayView)>& untrustedPlaintext);

} // namespace calipra::LibraryCrypto

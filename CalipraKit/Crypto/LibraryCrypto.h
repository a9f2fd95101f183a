#pragma once

#include "CalipraKit/Crypto/ScryptParameters.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace calipra::LibraryCrypto {

// A container is a header (ContainerHeader: version 2 names its KDF, scrypt, with its parameters
// and salt; the headerless version 1 is salt and nonce, its key from HKDF-SHA256) ‖ AES-256-GCM
// ciphertext ‖ tag (16). Keys come from the passphrase's UTF-8 bytes exactly as typed. New
// containers are version 2; both versions open.
inline constexpr qsizetype version1Overhead = 44;
inline constexpr qsizetype version2Overhead = 69;

// Seals the plaintext under the passphrase with a fresh salt and nonce.
// Throws LibraryCryptoError::corrupt when the cipher fails.
[[nodiscard]] QByteArray encrypt(QByteArrayView plaintext, const QString& passphrase,
                                 const ScryptParameters& parameters = ScryptParameters::standard());

// Opens a container. Throws LibraryCryptoError: corrupt when it is too short to be one or names
// what this application does not derive with, wrongPassphrase when it does not authenticate.
// Never returns unauthenticated bytes.
[[nodiscard]] QByteArray decrypt(QByteArrayView container, const QString& passphrase);

// Opens a container read from `container` to its end, handing the plaintext piece by piece to
// `untrustedPlaintext` as it is decrypted (see ContainerReader, which reads one container twice
// for the cost of one key derivation).
void decrypt(QIODevice& container, const QString& passphrase,
             const std::function<void(QByteArrayView)>& untrustedPlaintext);

} // namespace calipra::LibraryCrypto

#pragma once

#include "CalipraKit/Crypto/ScryptParameters.h"

#include <QByteArrayView>
#include <QString>

#include <array>

namespace calipra {

// A 256-bit key derived from a passphrase's UTF-8 bytes exactly as typed; wiped when it goes.
class PassphraseKey {
public:
    static constexpr qsizetype length = 32;

    // Version 1 containers: one HKDF-SHA256 pass with the application's label.
    // Throws LibraryCryptoError::corrupt when the derivation fails.
    [[nodiscard]] static PassphraseKey hkdf(const QString& passphrase, QByteArrayView salt);
    // Version 2 containers. Throws LibraryCryptoError::corrupt when the derivation fails.
    [[nodiscard]] static PassphraseKey scrypt(const QString& passphrase, QByteArrayView salt,
                                              const ScryptParameters& parameters);

    PassphraseKey(const PassphraseKey&) = default;
    PassphraseKey& operator=(const PassphraseKey&) = default;
    ~PassphraseKey();

    [[nodiscard]] const unsigned char* data() const { return m_bytes.data(); }

private:
    PassphraseKey() = default;

    std::array<unsigned char, length> m_bytes{};
};

} // namespace calipra

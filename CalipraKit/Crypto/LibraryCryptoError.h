#pragma once

#include <stdexcept>

namespace calipra {

// Why a container could not be opened, or a container could not be produced.
class LibraryCryptoError : public std::runtime_error {
public:
    enum Kind {
        // Well formed, but it does not authenticate under the key: a wrong passphrase or altered bytes.
        wrongPassphrase,
        // Too short to be a container, unreadable, or the cipher could not produce one.
        corrupt,
    };

    explicit LibraryCryptoError(Kind kind);

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace calipra

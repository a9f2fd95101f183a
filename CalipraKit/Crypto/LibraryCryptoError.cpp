/*
 * Gives each kind of failure a fixed message, returned by the exception's what().
 */
#include "CalipraKit/Crypto/LibraryCryptoError.h"

namespace calipra {

LibraryCryptoError::LibraryCryptoError(Kind kind)
    : std::runtime_error(kind == wrongPassphrase ? "wrong passphrase or altered data" : "corrupt encrypted data")
    , m_kind(kind)
{
}

} // namespace calipra

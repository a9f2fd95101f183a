#pragma once

#include <exception>

namespace calipra {

// A list that cannot be read counts as empty. Writes are never treated so: their failures reach
// the user.
template <typename Read> [[nodiscard]] auto readOrEmpty(Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace calipra

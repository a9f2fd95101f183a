#pragma once

#include <exception>

namespace calipra {

// The model swallows most storage errors: a list that cannot be read counts as empty, and a
// failed write is ignored unless the caller reports it.
template<typename Read>
[[nodiscard]] auto readOrEmpty(Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

// True when the write went through.
template<typename Write>
bool tryWrite(Write&& write)
{
    try {
        write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace calipra

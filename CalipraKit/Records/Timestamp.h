#pragma once

#include <compare>

namespace calipra {

// A point in time as seconds since 1970-01-01 00:00:00 UTC, the form the database keeps,
// so a value read back compares equal to the one written.
struct Timestamp {
    double secondsSince1970 = 0.0;

    [[nodiscard]] static Timestamp now();

    auto operator<=>(const Timestamp&) const = default;
};

} // namespace calipra

#pragma once

#include <concepts>
#include <ostream>

namespace calipra::test {

// Table cases with a `name` print as that name, so test lists and failures say "clockwise"
// rather than a dump of bytes. Bring it in with `using test::PrintTo;` beside the case types.
template <typename Case>
requires requires(const Case& testCase)
{
    {
        testCase.name
        } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& testCase, std::ostream* out)
{
    *out << testCase.name;
}

} // namespace calipra::test

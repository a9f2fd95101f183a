#pragma once

namespace calipra {

// What an export run has written so far.
struct BatchTally {
    int written = 0;
    int failed = 0;
};

} // namespace calipra

#include "CalipraKit/Records/Timestamp.h"

#include <chrono>

namespace calipra {

// Finer than milliseconds, so records created in one quick burst (a folder import creating
// patients) still list in the order they were made.
Timestamp Timestamp::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp{std::chrono::duration<double>(sinceEpoch).count()};
}

} // namespace calipra

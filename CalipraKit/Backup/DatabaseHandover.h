#pragma once

#include <functional>

namespace calipra {

// How a restore asks the owner of the database connection to let go of the database files and to
// open them again. Both throw when they fail.
struct DatabaseHandover {
    // Closes the connection to the data folder's database (for example by switching to an in-memory
    // store) so that its files can be replaced.
    std::function<void()> close;
    // Opens the data folder's database, whichever files it holds now, and checks that it is usable.
    std::function<void()> open;
};

} // namespace calipra

#pragma once

#include <QString>

namespace calipra {

// The outcome of placing a batch of photos: how many took a slot, how many could be read, and
// how many the library could not take.
struct PlacementCounts {
    int placed = 0;
    int readable = 0;
    int unreadable = 0;
    // Read well but not written into the library, and why.
    int unsaved = 0;
    QString writeFailure;

    bool operator==(const PlacementCounts&) const = default;
};

} // namespace calipra

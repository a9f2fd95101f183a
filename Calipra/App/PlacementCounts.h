#pragma once

namespace calipra {

// The outcome of placing a batch of photos: how many took a slot, and how many could be read.
struct PlacementCounts {
    int placed = 0;
    int readable = 0;
    int unreadable = 0;

    bool operator==(const PlacementCounts&) const = default;
};

} // namespace calipra

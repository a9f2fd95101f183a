#pragma once

namespace calipra {

// How many scheduled backups a destination keeps: the newest of each of the latest `daily` days,
// `weekly` weeks and `monthly` months that have one. A backup can count for all three.
struct RotationPolicy {
    int daily = 7;
    int weekly = 4;
    int monthly = 12;

    bool operator==(const RotationPolicy&) const = default;
};

} // namespace calipra

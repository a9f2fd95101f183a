#pragma once

namespace calipra {

// Items finished out of all items of a running folder import or batch export.
struct WorkProgress {
    int done = 0;
    int total = 0;

    bool operator==(const WorkProgress&) const = default;
};

} // namespace calipra

#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// What placing a batch of photos into a series copies into the library, decided before any copying.
struct PlacementPlan {
    // One file to copy: into a slot, or into the Unsorted tray when there is none.
    struct Import {
        QString path;
        std::optional<ABOSlot> slot;

        bool operator==(const Import&) const = default;
    };

    // The matches in matching order, then the surplus in list order.
    QList<Import> imports;
    int readable = 0;
    int unreadable = 0;

    bool operator==(const PlacementPlan&) const = default;
};

} // namespace calipra

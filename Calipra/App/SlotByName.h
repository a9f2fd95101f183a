#pragma once

#include "Calipra/App/Outcome.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QString>

// Operations QML starts on a slot it names by its raw name; a name that does not read does nothing.
namespace calipra::SlotByName {

template <typename Operation> void run(const QString& name, Operation&& operation)
{
    if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(name))
        operation(*slot);
}

// The operation's outcome on the slot; a slot name that does not read refuses quietly.
template <typename Operation> Outcome outcome(const QString& name, Operation&& operation)
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(name);
    return slot ? operation(*slot) : Outcome::refused();
}

} // namespace calipra::SlotByName

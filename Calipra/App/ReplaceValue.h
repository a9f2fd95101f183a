#pragma once

namespace calipra {

// Takes the value and says whether it differed, so that a change is notified only when there is one.
template <typename Value> bool replaceValue(Value& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace calipra

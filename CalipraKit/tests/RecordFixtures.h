/*
 * Builds a photo record for tests with a fresh random id, whose upper-case form without braces
 * names its JPEG.
 */
#pragma once

#include "CalipraKit/Records/PhotoRecord.h"

#include <QUuid>

namespace calipra::testing {

inline PhotoRecord photoRecord(std::optional<ABOSlot> slot, CropRect crop = CropRect::full())
{
    const QUuid id = QUuid::createUuid();
    return PhotoRecord{id, id.toString(QUuid::WithoutBraces).toUpper() + ".jpg", slot, crop, 0, false, false, true, {}};
}

} // namespace calipra::testing

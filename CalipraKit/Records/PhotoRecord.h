#pragma once

#include "CalipraKit/Records/AnnotationStroke.h"
#include "CalipraKit/Records/CropRect.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace calipra {

struct PhotoRecord {
    QUuid id;
    // File name inside the library's photo folder.
    QString fileRef;
    // Absent for a photo in the Unsorted tray.
    std::optional<ABOSlot> slot;
    CropRect crop;
    // Clockwise, applied after cropping; only the value modulo 4 matters.
    int rotationQuarterTurns = 0;
    bool flippedHorizontally = false;
    bool flippedVertically = false;
    bool exifStripped = false;
    QList<AnnotationStroke> annotations;

    bool operator==(const PhotoRecord&) const = default;
};

} // namespace calipra

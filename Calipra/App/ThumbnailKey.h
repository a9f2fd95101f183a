#pragma once

#include "CalipraKit/Records/PhotoRecord.h"

#include <QString>

// The text that names a finished thumbnail: it changes whenever the file, the crop, the turn, a
// mirror or the number of strokes changes, so a new key means a new picture.
namespace calipra::ThumbnailKey {

// fileRef|x,y,width,height|turns|HV|strokes, for example "ABC.jpg|0.0,0.0,1.0,1.0|0|00|0". The crop
// numbers are the shortest decimals that read back to the same double, always with a fraction.
[[nodiscard]] QString of(const PhotoRecord& photo);
// The start every key of that stored file shares.
[[nodiscard]] QString filePrefix(const QString& fileRef);
// The shortest round-trip decimal of the number, with ".0" added to a whole number.
[[nodiscard]] QString shortestDecimal(double value);

} // namespace calipra::ThumbnailKey

#pragma once

#include "CalipraKit/Records/PhotoRecord.h"

#include <QByteArray>
#include <QList>

namespace calipra::PhotoListSalvage {

// The photo records that can still be read from a photo list that does not decode as a whole
// (cut short, or with bytes overwritten): each complete element of the array that decodes on
// its own, in order. Reading stops where the array's structure is lost, since what follows can no
// longer be told apart from the inside of a damaged element.
[[nodiscard]] QList<PhotoRecord> readableRecords(const QByteArray& damaged);

// Whether one of the damaged lists may still refer to the photo file: its name appears anywhere in
// the text, so that a file whose record could not be read is never taken for unused.
[[nodiscard]] bool mayReferTo(const QList<QByteArray>& damagedLists, const QString& fileRef);

} // namespace calipra::PhotoListSalvage

#pragma once

#include "CalipraKit/Records/PhotoRecord.h"
#include "CalipraKit/Records/SeriesStage.h"
#include "CalipraKit/Records/Timestamp.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace calipra {

// The photos of one patient at one stage. At most one photo holds a given slot; the list
// keeps insertion order.
struct Series {
    QUuid id;
    QUuid patientID;
    SeriesStage stage;
    Timestamp date;
    QString notes;
    QList<PhotoRecord> photos;
    // The stored photo list could not be read: `photos` is empty, and saving the series would
    // overwrite the records it still holds.
    bool photoListDamaged = false;

    // Appends the photo, first dropping every photo already holding its slot.
    void assign(const PhotoRecord& photo);
    // Gives the photo the slot with a full crop; a previous holder stays, unsorted.
    void assignSlot(ABOSlot slot, const QUuid& photoID);
    void removePhoto(ABOSlot slot);
    void removePhoto(const QUuid& photoID);

    [[nodiscard]] std::optional<PhotoRecord> photo(ABOSlot slot) const;
    [[nodiscard]] QList<PhotoRecord> unassignedPhotos() const;
    [[nodiscard]] QList<ABOSlot> filledSlots() const;
    [[nodiscard]] int filledCount() const;
    [[nodiscard]] QList<ABOSlot> missingSlots() const;
    [[nodiscard]] bool isComplete() const;

    bool operator==(const Series&) const = default;
};

} // namespace calipra

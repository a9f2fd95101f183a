#pragma once

#include "Calipra/Export/ImageProvider.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// What a before/after comparison shows: one patient's photos at two stages, slot by slot.
struct BeforeAfterContent {
    QString patientCode;
    QString stageA; // before, the left column
    QString stageB; // after, the right column
    // Each photo is asked for once, when its page is drawn.
    ImageProvider before;
    ImageProvider after;
    // The rows, top to bottom (BeforeAfterExporter::comparedSlots); a photo asked for that cannot
    // be had shows as a grey cell.
    QList<ABOSlot> compared;
    // Empty when branding is off or no clinic is active; the header then reads "Calipra".
    QString clinicName;
    std::optional<QImage> logo;
};

} // namespace calipra

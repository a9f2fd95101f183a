#include "CalipraKit/Slides/SlideLayout.h"

namespace calipra::SlideLayout {

QList<SlideSpec> slides(const Series& series, const QString& patientCode)
{
    QList<SlideSpec> specs;
    for (const ABOSlot slot : series.filledSlots()) {
        // Slides carry the catalogue name as it stands so decks read the same in every locale.
        const QString title
            = displayName(slot) + QStringLiteral(" \u2014 ") + patientCode + QLatin1Char(' ') + series.stage.rawValue;
        specs.append(SlideSpec{slot, title});
    }
    return specs;
}

} // namespace calipra::SlideLayout

#include "Calipra/App/PhotoSlotClassifier.h"

#include "Calipra/Editing/PhotoClassifier.h"

namespace calipra {

SlotScores PhotoSlotClassifier::slotScores(const QImage& image) const
{
    return PhotoClassifier::slotScores(image);
}

} // namespace calipra

#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/SlotScores.h"

namespace calipra {

// What classifying one photo found: its slot scores and, from the same decoded image, the features
// the library keeps of a filed photo, so that its file need not be decoded again to teach auto-sort.
// No features when the classifier compares no photos by them.
struct PhotoClassification {
    SlotScores scores;
    PhotoFeatures features;
};

} // namespace calipra

#pragma once

#include "Calipra/Editing/ToothMap.h"

namespace calipra {

// How the teeth lie in an intraoral photo, from its tooth map. Each measure answers one question a
// clinician asks when sorting such photos by eye.
struct IntraoralMeasures {
    // The share of the photo that shows teeth.
    double toothShare = 0.0;
    // Does the dental arch bend like a U? The curvature of the teeth's middle row across the photo,
    // in photo heights: positive when the middle of the arch lies higher than its ends (the U opens
    // downwards), negative when it opens upwards, near 0 for the straight band of a frontal or
    // buccal view. Read along the arch's own axis when the camera was turned a little.
    double archCurvature = 0.0;
    // Teeth in the middle of the photo against the photo as a whole: below 1 when the middle shows the
    // palate or tongue inside the arch, as occlusal views do.
    double middleTeeth = 0.0;
    // Where the teeth are larger and brighter, nearer the camera: −1 on the left, +1 on the right; near
    // 0 on a frontal view, strongly one-sided on a buccal view, whose front teeth face the camera and
    // whose molars recede into the shadow of the cheek.
    double frontSide = 0.0;
    // The dark gap between the upper and the lower front teeth against the height of the teeth: near 0
    // when the teeth meet, larger when the mouth is open.
    double biteGap = 0.0;
    // What lies inside the arch, between its leftmost and rightmost teeth, against the teeth themselves
    // (so that exposure and white balance cancel): the palate of an upper occlusal view is pale pink,
    // the tongue and floor of the mouth of a lower one darker and redder. Lightness is L* inside over
    // L* of the teeth; redness is a* inside over L* inside. Both read the same on a flipped photo.
    double innerLightness = 0.0;
    double innerRedness = 0.0;

    [[nodiscard]] static IntraoralMeasures of(const ToothMap& map);
};

} // namespace calipra

#pragma once

#include "Calipra/Editing/FaceObservation.h"
#include "Calipra/Editing/IntraoralMeasures.h"
#include "Calipra/Editing/SlotScores.h"

#include <QImage>
#include <QList>
#include <optional>

// Slot scores read from the photo alone, before the practice has filed any photo: every photographic
// slot gets a score, and the scores of one photo add up to 1.
namespace calipra::ColdStartScores {

// What the cold start looks at in one photo.
struct Evidence {
    // The largest face, if any.
    std::optional<FaceObservation> face;
    double teethShowing = 0.0;
    IntraoralMeasures intraoral;

    [[nodiscard]] static Evidence of(const QImage& image, const QList<FaceObservation>& faces);
};

[[nodiscard]] SlotScores scores(const Evidence& evidence);

// How likely the photo is an extraoral one: a confident face of a portrait's size and few teeth.
[[nodiscard]] double extraoralLikelihood(const Evidence& evidence);
// The four extraoral views for a face: turned or not, which way, smiling or not. They add up to 1.
[[nodiscard]] SlotScores extraoralShares(const FaceObservation& face, double teethShowing);
// The six intraoral views from the lie of the teeth. They add up to 1.
[[nodiscard]] SlotScores intraoralShares(const IntraoralMeasures& measures);
// How likely an occlusal view shows the upper arch, from the palate or tongue inside it.
[[nodiscard]] double upperArchLikelihood(const IntraoralMeasures& measures);

} // namespace calipra::ColdStartScores

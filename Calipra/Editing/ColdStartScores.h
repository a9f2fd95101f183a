#pragma once

#include "Calipra/Editing/FaceObservation.h"
#include "Calipra/Editing/IntraoralMeasures.h"
#include "Calipra/Editing/RadiographMeasures.h"
#include "Calipra/Editing/SlotScores.h"

#include <QImage>
#include <QList>
#include <optional>

// Slot scores read from the photo alone, before the practice has filed any photo. A radiograph is
// scored for the radiograph slots only, any other picture for every photographic slot. Each score is
// the probability that the slot is the picture's place, so the scores of a picture that is neither a
// face, a mouth nor an X-ray stay low everywhere.
namespace calipra::ColdStartScores {

// What the cold start looks at in one photo.
struct Evidence {
    // The largest face, if any.
    std::optional<FaceObservation> face;
    double teethShowing = 0.0;
    IntraoralMeasures intraoral;
    // The share of gums, lips and tongue.
    double mouthTissue = 0.0;
    RadiographMeasures radiograph;

    [[nodiscard]] static Evidence of(const QImage& image, const QList<FaceObservation>& faces);
};

[[nodiscard]] SlotScores scores(const Evidence& evidence);

// How likely the photo is a clinical photo at all, a face or a mouth: what its photographic slots'
// scores add up to.
[[nodiscard]] double clinicalLikelihood(const Evidence& evidence);
// How likely the photo is an extraoral one: a confident face of a portrait's size and few teeth.
[[nodiscard]] double extraoralLikelihood(const Evidence& evidence);
// How likely the picture is an X-ray: grey, with a dark background and bright bone between many greys.
[[nodiscard]] double radiographLikelihood(const RadiographMeasures& measures);
// The panoramic and cephalogram slots for an X-ray, each as likely as the X-ray's shape fits the view:
// a wide, mirror-symmetric band of teeth, or a skull in profile or the cervical spine below it.
[[nodiscard]] SlotScores radiographShares(const RadiographMeasures& measures);
// The radiograph slots' scores when the picture is more likely an X-ray than not, else none.
[[nodiscard]] std::optional<SlotScores> radiographScores(const RadiographMeasures& measures);
// How likely a photo without a portrait's face is an intraoral one: teeth amid the reds of a mouth.
[[nodiscard]] double intraoralLikelihood(const Evidence& evidence);
// The four extraoral views for a face: turned or not, which way, smiling or not. They add up to 1.
[[nodiscard]] SlotScores extraoralShares(const FaceObservation& face, double teethShowing);
// The six intraoral views from the lie of the teeth. They add up to 1.
[[nodiscard]] SlotScores intraoralShares(const IntraoralMeasures& measures);
// How likely an occlusal view shows the upper arch, from the palate or tongue inside it.
[[nodiscard]] double upperArchLikelihood(const IntraoralMeasures& measures);

} // namespace calipra::ColdStartScores

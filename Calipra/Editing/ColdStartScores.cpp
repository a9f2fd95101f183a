#include "Calipra/Editing/ColdStartScores.h"

#include "Calipra/Editing/MouthTissue.h"
#include "Calipra/Editing/SmileMeasure.h"

#include <cmath>

namespace calipra::ColdStartScores {

namespace {

// A soft step from 0 to 1 around `middle`, `width` wide: scores that differ a little between two photos
// stay a little apart rather than snapping to the same value.
double step(double value, double middle, double width)
{
    return 1.0 / (1.0 + std::exp(-(value - middle) / width));
}

// A face counts as the subject of a portrait from about this confidence and this share of the photo.
constexpr double faceConfidence = 0.78;
constexpr double faceConfidenceWidth = 0.02;
constexpr double portraitFaceArea = 0.015;
constexpr double portraitFaceAreaWidth = 0.004;
// Pale areas inside the frame (teeth, or a light background around a portrait) cover a quarter or more
// of an intraoral photo, whose close-up of teeth can look like a face to the detector.
constexpr double intraoralToothShare = 0.25;
constexpr double intraoralToothShareWidth = 0.04;

// A head turned by more than about 45° is a profile (a profile photo turns it by 90°).
constexpr double profileTurn = 0.8;
constexpr double profileTurnWidth = 0.1;
// Teeth on a tenth of the mouth region make a smile.
constexpr double smilingTeeth = 0.08;
constexpr double smilingTeethWidth = 0.02;

// An arch bent by a tenth of the photo's height over its width is a U, not the slight curve of a smile line.
constexpr double occlusalCurvature = 0.1;
constexpr double occlusalCurvatureWidth = 0.03;
// Occlusal views show the palate or tongue in the middle: fewer teeth there than on average.
constexpr double occlusalMiddleTeeth = 0.9;
constexpr double occlusalMiddleTeethWidth = 0.15;
// Inside the upper arch lies the palate: keratinised mucosa over bone, pale coral pink, nearly as light
// as the teeth in the flash. Inside the lower one lie the tongue and the floor of the mouth: redder,
// darker and partly in shadow. Each cue moves the verdict by its own logit, so one cue blurred by
// an odd exposure does not decide alone.
constexpr double palateLightness = 0.64;
constexpr double palateLightnessWidth = 0.04;
constexpr double palateRedness = 0.41;
constexpr double palateRednessWidth = 0.04;
// A buccal view's front teeth make one side brighter and fuller; a frontal view is balanced.
constexpr double buccalSide = 0.12;
constexpr double buccalSideWidth = 0.03;
// Closed front teeth leave a dark line of up to a quarter of the teeth's height between the arches
// (deeper where the upper incisors cover the lower ones); an open mouth leaves much more.
constexpr double openGap = 0.4;
constexpr double openGapWidth = 0.05;

// An X-ray's channels are equal, give or take a tint or the rounding of its encoding; a grey-looking
// photo of skin or teeth still differs by several levels.
constexpr double radiographColour = 0.03;
constexpr double radiographColourWidth = 0.008;
// Film shows a dark background (air, soft tissue) over a tenth of the frame or more, bright bone over
// a twentieth or more, and a broad range of greys between.
constexpr double radiographDark = 0.1;
constexpr double radiographBright = 0.05;
constexpr double radiographShareWidth = 0.02;
constexpr double radiographSpread = 0.15;
constexpr double radiographSpreadWidth = 0.03;
// The background lies around the anatomy, not in the middle of the frame.
constexpr double radiographCentreLift = 0.05;
constexpr double radiographCentreLiftWidth = 0.03;
// A panoramic image is about twice as wide as high; a cephalogram is a little wider than high or upright.
constexpr double panoramicAspect = 1.6;
constexpr double panoramicAspectWidth = 0.08;
// Both halves of a panoramic show the same teeth and jaws in mirror image; a profile has one face side.
constexpr double panoramicSymmetry = 0.3;
constexpr double cephalogramSymmetry = 0.8;
constexpr double symmetryWidth = 0.08;
// The head of a cephalogram fills much of the frame; the dark film lies before the face and behind the neck.
constexpr double cephalogramHead = 0.3;
constexpr double cephalogramHeadWidth = 0.04;
// Four vertebral bodies stacked down a column are the cervical spine: a cephalogram, however wide its
// film; a panoramic's column shows two or three bands.
constexpr double spineBands = 3.5;
constexpr double spineBandsWidth = 0.25;
// An intraoral photo shows teeth, and gums, lips or tongue around them over a tenth of the frame or more.
constexpr double intraoralTeeth = 0.04;
constexpr double intraoralTeethWidth = 0.01;
constexpr double intraoralTissue = 0.1;
constexpr double intraoralTissueWidth = 0.025;

} // namespace

Evidence Evidence::of(const QImage& image, const QList<FaceObservation>& faces)
{
    Evidence evidence;
    double largestArea = 0.0;
    for (const FaceObservation& face : faces) {
        const double area = face.boundingBox.width() * face.boundingBox.height();
        if (!evidence.face || area > largestArea) {
            evidence.face = face;
            largestArea = area;
        }
    }
    if (evidence.face)
        evidence.teethShowing = SmileMeasure::teethShowing(image, *evidence.face);
    evidence.intraoral = IntraoralMeasures::of(ToothMap(image));
    evidence.mouthTissue = MouthTissue::share(image);
    evidence.radiograph = RadiographMeasures::of(image);
    return evidence;
}

double radiographLikelihood(const RadiographMeasures& measures)
{
    return step(-measures.colourfulness, -radiographColour, radiographColourWidth)
           * step(measures.darkShare, radiographDark, radiographShareWidth)
           * step(measures.brightShare, radiographBright, radiographShareWidth)
           * step(measures.toneSpread, radiographSpread, radiographSpreadWidth)
           * step(measures.centreLift, radiographCentreLift, radiographCentreLiftWidth);
}

SlotScores radiographShares(const RadiographMeasures& measures)
{
    const double wide = step(measures.aspect, panoramicAspect, panoramicAspectWidth);
    const double spine = step(measures.stackedBands, spineBands, spineBandsWidth);
    const double skull = (1 - wide) * step(-measures.mirrorSymmetry, -cephalogramSymmetry, symmetryWidth)
                         * step(1 - measures.darkShare, cephalogramHead, cephalogramHeadWidth);
    return {
        {ABOSlot::panoramic, wide * step(measures.mirrorSymmetry, panoramicSymmetry, symmetryWidth) * (1 - spine)},
        {ABOSlot::ceph, 1 - (1 - skull) * (1 - spine)},
    };
}

std::optional<SlotScores> radiographScores(const RadiographMeasures& measures)
{
    const double radiograph = radiographLikelihood(measures);
    if (radiograph < 0.5)
        return std::nullopt;
    SlotScores shares = radiographShares(measures);
    for (double& share : shares)
        share *= radiograph;
    return shares;
}

double intraoralLikelihood(const Evidence& evidence)
{
    return step(evidence.intraoral.toothShare, intraoralTeeth, intraoralTeethWidth)
           * step(evidence.mouthTissue, intraoralTissue, intraoralTissueWidth);
}

double extraoralLikelihood(const Evidence& evidence)
{
    if (!evidence.face)
        return 0.0;
    const QRectF& box = evidence.face->boundingBox;
    return step(evidence.face->confidence, faceConfidence, faceConfidenceWidth)
           * step(box.width() * box.height(), portraitFaceArea, portraitFaceAreaWidth)
           * step(-evidence.intraoral.toothShare, -intraoralToothShare, intraoralToothShareWidth);
}

double clinicalLikelihood(const Evidence& evidence)
{
    const double extraoral = extraoralLikelihood(evidence);
    return extraoral + (1 - extraoral) * intraoralLikelihood(evidence);
}

SlotScores extraoralShares(const FaceObservation& face, double teethShowing)
{
    const double yaw = face.yaw.value_or(0.0);
    const double profile = step(std::abs(yaw), profileTurn, profileTurnWidth);
    // A right profile shows the patient's right cheek: the face looks towards the image's right.
    const double lookingRight = step(yaw, 0.0, profileTurnWidth);
    const double smiling = step(teethShowing, smilingTeeth, smilingTeethWidth);
    return {
        {ABOSlot::frontalRest, (1 - profile) * (1 - smiling)},
        {ABOSlot::frontalSmiling, (1 - profile) * smiling},
        {ABOSlot::profileRight, profile * lookingRight},
        {ABOSlot::profileLeft, profile * (1 - lookingRight)},
    };
}

double upperArchLikelihood(const IntraoralMeasures& measures)
{
    // Read from what lies inside the arch, never from which way it opens: practices store the lower
    // view with its front teeth at the top or at the bottom, and a mirror photo flips either way.
    const double logit = (measures.innerLightness - palateLightness) / palateLightnessWidth
                         - (measures.innerRedness - palateRedness) / palateRednessWidth;
    return 1.0 / (1.0 + std::exp(-logit));
}

SlotScores intraoralShares(const IntraoralMeasures& measures)
{
    const double occlusal = step(std::abs(measures.archCurvature), occlusalCurvature, occlusalCurvatureWidth)
                            * step(-measures.middleTeeth, -occlusalMiddleTeeth, occlusalMiddleTeethWidth);
    const double upper = upperArchLikelihood(measures);
    const double buccal = step(std::abs(measures.frontSide), buccalSide, buccalSideWidth);
    // A right buccal view faces the patient's right side: the front teeth are on the image's right.
    const double rightSide = step(measures.frontSide, 0.0, buccalSideWidth);
    const double open = step(measures.biteGap, openGap, openGapWidth);
    const double band = 1 - occlusal;
    return {
        {ABOSlot::intraoralFrontal, band * (1 - buccal) * (1 - open)},
        {ABOSlot::intraoralOpenBite, band * (1 - buccal) * open},
        {ABOSlot::buccalRight, band * buccal * rightSide},
        {ABOSlot::buccalLeft, band * buccal * (1 - rightSide)},
        {ABOSlot::occlusalUpper, occlusal * upper},
        {ABOSlot::occlusalLower, occlusal * (1 - upper)},
    };
}

SlotScores scores(const Evidence& evidence)
{
    const double extraoral = extraoralLikelihood(evidence);
    // A black-and-white portrait is as grey as film: its face tells it apart.
    if (extraoral < 0.5) {
        if (std::optional<SlotScores> radiograph = radiographScores(evidence.radiograph))
            return *radiograph;
    }
    const double intraoral = intraoralLikelihood(evidence);
    SlotScores combined;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        combined[slot] = 0.0;
    if (evidence.face) {
        const SlotScores faceShares = extraoralShares(*evidence.face, evidence.teethShowing);
        for (auto share = faceShares.cbegin(); share != faceShares.cend(); ++share)
            combined[share.key()] += extraoral * share.value();
    }
    const SlotScores toothShares = intraoralShares(evidence.intraoral);
    for (auto share = toothShares.cbegin(); share != toothShares.cend(); ++share)
        combined[share.key()] += (1 - extraoral) * intraoral * share.value();
    return combined;
}

} // namespace calipra::ColdStartScores

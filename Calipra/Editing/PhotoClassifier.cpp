#include "Calipra/Editing/PhotoClassifier.h"

#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/SlotClassifierModel.h"

#include <QHash>

#include <cmath>

namespace calipra::PhotoClassifier {

namespace {

constexpr double smallFaceArea = 0.03;
constexpr double profileYaw = 0.5;
constexpr double profileConfidence = 0.85;
constexpr double frontalConfidence = 0.65;
constexpr double intraoralConfidence = 0.45;

// The model's vocabulary, matched exactly: extraoral labels use underscores, intraoral ones spaces.
const QHash<QString, ABOSlot>& labelToSlot()
{
    static const QHash<QString, ABOSlot> table{
        {QStringLiteral("profile_right"), ABOSlot::profileRight},
        {QStringLiteral("profile_left"), ABOSlot::profileLeft},
        {QStringLiteral("frontal_rest"), ABOSlot::frontalRest},
        {QStringLiteral("frontal_smiling"), ABOSlot::frontalSmiling},
        {QStringLiteral("intraoral centric"), ABOSlot::intraoralFrontal},
        {QStringLiteral("intraoral open bite"), ABOSlot::intraoralOpenBite},
        {QStringLiteral("intraoral left view"), ABOSlot::buccalLeft},
        {QStringLiteral("intraoral right view"), ABOSlot::buccalRight},
        {QStringLiteral("intraoral lower occlusal"), ABOSlot::occlusalLower},
        {QStringLiteral("intraoral upper occlusal"), ABOSlot::occlusalUpper},
    };
    return table;
}

SlotScores modelScores(const QList<ClassificationObservation>& observations)
{
    SlotScores scores;
    for (const ClassificationObservation& observation : observations) {
        const auto slot = labelToSlot().constFind(observation.label);
        if (slot != labelToSlot().constEnd())
            scores[*slot] = std::max(scores.value(*slot, 0.0), observation.confidence);
    }
    return scores;
}

} // namespace

SlotScores slotScores(const QImage& image)
{
    return slotScores(image, SlotClassifierModel::shared());
}

SlotScores slotScores(const QImage& image, const SlotClassifierModel* model)
{
    if (image.isNull())
        return {};
    if (model != nullptr) {
        const SlotScores scores = modelScores(model->classify(image));
        if (!scores.isEmpty())
            return scores;
    }
    const PhotoClassification verdict = heuristic(FaceDetector::detectFaces(image));
    if (!verdict.slot)
        return {};
    return {{*verdict.slot, verdict.confidence}};
}

PhotoClassification heuristic(const QList<FaceObservation>& faces)
{
    const FaceObservation* largest = nullptr;
    double largestArea = 0.0;
    for (const FaceObservation& face : faces) {
        const double area = face.boundingBox.width() * face.boundingBox.height();
        if (largest == nullptr || area > largestArea) {
            largest = &face;
            largestArea = area;
        }
    }
    if (largest == nullptr || largestArea <= smallFaceArea)
        return {ABOSlot::intraoralFrontal, intraoralConfidence};
    if (largest->yaw && std::abs(*largest->yaw) > profileYaw)
        return {ABOSlot::profileRight, profileConfidence};
    return {ABOSlot::frontalRest, frontalConfidence};
}

} // namespace calipra::PhotoClassifier

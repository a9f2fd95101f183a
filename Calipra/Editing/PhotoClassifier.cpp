#include "Calipra/Editing/PhotoClassifier.h"

#include "Calipra/Editing/ColdStartScores.h"
#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/SlotClassifierModel.h"

#include <QHash>

namespace calipra::PhotoClassifier {

namespace {

constexpr int kAnalysisSide = 384;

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
    // An extraoral photo is a portrait: its face is near the camera. The face network sees 128 px and
    // the tooth map 96: one smaller copy serves them all and spares scaling the full image for each.
    const QImage analysed
        = image.width() > kAnalysisSide || image.height() > kAnalysisSide
              ? image.scaled(kAnalysisSide, kAnalysisSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
              : image;
    // The model knows photographs only: what looks like an X-ray is left to the cold start, which tells
    // film from a black-and-white photo.
    const auto evidence = ColdStartScores::Evidence::of(analysed, FaceDetector::detectNearFaces(analysed));
    const bool greyFilm = ColdStartScores::radiographLikelihood(evidence.radiograph) >= 0.5;
    if (model != nullptr && !greyFilm) {
        // The model names the view; whether the picture is a clinical photo at all the photo's faces and
        // teeth say, so that a holiday snapshot stays in the tray whatever view it resembles most.
        SlotScores scores = modelScores(model->classify(image));
        const double clinical = ColdStartScores::clinicalLikelihood(evidence);
        for (double& score : scores)
            score *= clinical;
        if (!scores.isEmpty())
            return scores;
    }
    return ColdStartScores::scores(evidence);
}

} // namespace calipra::PhotoClassifier

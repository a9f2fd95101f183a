#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/SlotScores.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// How well auto-sort places photos whose slots are known: one sub-folder per patient, each photo
// named or foldered by its slot's raw value.
namespace SortEvaluation {

struct LabelledPhoto {
    QString path;
    QString patient;
    calipra::ABOSlot slot;
};

// What the classifier made of one photo, from one decode.
struct ScoredPhoto {
    LabelledPhoto photo;
    calipra::SlotScores scores;
    calipra::PhotoFeatures features;
};

struct Report {
    int photos = 0;
    int correct = 0;
    // True slot → predicted slot → photos.
    QMap<calipra::ABOSlot, QMap<calipra::ABOSlot, int>> confusion;
    // Photos that a whole series' auto-sort put into their own slot.
    int placedRight = 0;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toText() const;
};

// The photos under the root: the slot is the raw value that the file's name is or ends with (after its
// last "-"), else the name of a folder it lies in; the patient is the first folder under the root, with
// the name's part before the slot when it has one ("patient1-buccalLeft.png"). Files naming no slot
// are left out. In path order.
[[nodiscard]] QList<LabelledPhoto> labelledPhotos(const QString& root);

// Each readable photo decoded as auto-sort decodes it, with its cold-start scores and its features.
[[nodiscard]] QList<ScoredPhoto> scoreAll(const QList<LabelledPhoto>& photos);

// Each photo's scores blended with the examples of every other patient, as a practice that has filed
// those patients would see it.
[[nodiscard]] QList<ScoredPhoto> leaveOnePatientOut(const QList<ScoredPhoto>& photos);

// Top-1 verdicts, and each patient's photos placed as one auto-sort batch into an empty series.
[[nodiscard]] Report evaluate(const QList<ScoredPhoto>& photos);

} // namespace SortEvaluation

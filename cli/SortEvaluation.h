#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/ScoreCalibration.h"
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
    // For a transformed copy, how it was changed; a series' auto-sort batch holds one patient's photos
    // changed alike.
    QString change = {};
};

// What the classifier made of one photo, from one decode; an unreadable photo has no scores.
struct ScoredPhoto {
    LabelledPhoto photo;
    bool readable = false;
    calipra::SlotScores scores;
    calipra::PhotoFeatures features;
    // What the photo teaches once filed: measured from the copy the library stores, as the
    // application measures its filed photos.
    calipra::PhotoFeatures filedFeatures;
};

struct Report {
    // Scores of the best slot from `from` up to the next band's `from`.
    struct Band {
        double from = 0.0;
        int photos = 0;
        double scoreSum = 0.0;
        int right = 0;
    };
    // One photo's verdict: its best slot and that slot's score, none when it could not be read.
    struct Verdict {
        QString path;
        calipra::ABOSlot slot;
        std::optional<calipra::ABOSlot> predicted;
        double score = 0.0;
    };

    int photos = 0;
    int unreadable = 0;
    // Best slot right, counting an unreadable photo as wrong.
    int correct = 0;
    // Photos whose best score reaches the placing score, and how many of those are right; the others
    // wait in the tray.
    int placed = 0;
    int placedCorrect = 0;
    // True slot → predicted slot → photos.
    QMap<calipra::ABOSlot, QMap<calipra::ABOSlot, int>> confusion;
    QList<Band> calibration;
    // The sigmoid that would turn these scores into probabilities, fitted over every slot's score of
    // every photo read (right when it is the photo's own slot): near the identity when they already are.
    calipra::ScoreCalibration fit;
    QList<Verdict> verdicts;
    // Photos that a whole series' auto-sort put into their own slot, and those it kept in the tray.
    int placedRight = 0;
    int seriesKept = 0;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toText() const;
};

// The photos under the root: the slot is the raw value that the file's name is or ends with (after its
// last "-"), else the name of a folder it lies in; the patient is the first folder under the root,
// whatever the file is named, so that one patient's stages stay one patient. Files naming no slot are
// left out. In path order.
[[nodiscard]] QList<LabelledPhoto> labelledPhotos(const QString& root);

// Each photo decoded as auto-sort decodes it, with its cold-start scores and its features, and stored
// as the library stores it, for what it teaches once filed. With copies, each readable photo is
// followed by its transformed copies (TransformedCopies), as photos of the same patient named by
// the photo's path and the change.
[[nodiscard]] QList<ScoredPhoto> scoreAll(const QList<LabelledPhoto>& photos, bool withCopies = false);

// Each photo's scores blended with the filed examples of every other patient, as a practice that has
// filed those patients would see it.
[[nodiscard]] QList<ScoredPhoto> leaveOnePatientOut(const QList<ScoredPhoto>& photos);

// Top-1 verdicts, their calibration, and each patient's photos placed as one auto-sort batch into an
// empty series.
[[nodiscard]] Report evaluate(const QList<ScoredPhoto>& photos);

} // namespace SortEvaluation

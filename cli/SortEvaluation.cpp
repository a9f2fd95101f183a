/*
 * Measures how well photos are sorted when their right slots are known from file or folder names.
 * labelledPhotos collects them, scoreAll classifies each one, leaveOnePatientOut can then blend in
 * what other patients' photos teach, and evaluate turns the scores into counts. Photos that cannot
 * be decoded stay in the list with empty scores, so that the totals include them.
 */
#include "SortEvaluation.h"

#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/App/PhotoSlotClassifier.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/SlotExamples.h"
#include "Calipra/Editing/TransformedCopies.h"
#include "CalipraKit/BulkImport/BulkImportPlanner.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Import/ImportService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

using namespace calipra;

namespace SortEvaluation {

namespace {

// The reliability table's bands of the best slot's score: tenths.
constexpr int calibrationBands = 10;

// Takes the text after the last hyphen, or the whole name when there is none: "P7-2-SLOT" is
// looked up as "SLOT".
std::optional<ABOSlot> slotOfName(const QString& baseName)
{
    return ABOSlots::fromRawValue(baseName.section(QLatin1Char('-'), -1));
}

// The file's own name decides first, then its folders from the innermost outwards. For
// P7/T0/SLOT/a.jpg under the root, "a" names no slot, so the folder SLOT does, and the first
// folder, P7, is the patient.
std::optional<LabelledPhoto> labelled(const QDir& root, const QString& path)
{
    const QFileInfo file(path);
    const QStringList folders = root.relativeFilePath(file.absolutePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::optional<ABOSlot> slot = slotOfName(file.completeBaseName());
    for (auto folder = folders.crbegin(); !slot && folder != folders.crend(); ++folder)
        slot = ABOSlots::fromRawValue(*folder);
    if (!slot)
        return std::nullopt;
    // A file directly in the root has the relative folder ".", which must not pass for a patient.
    const QString patient = folders.isEmpty() || folders.first() == QLatin1String(".") ? QString() : folders.first();
    return LabelledPhoto{path, patient, *slot};
}

// The features the library keeps for the photo once it is filed into its slot: measured on the stored
// copy, turned back the way it was taken where its slot stores it upside down.
PhotoFeatures filedFeatures(const ImportService& library, const LabelledPhoto& photo)
{
    try {
        const PhotoRecord record = library.importPhoto(photo.path, photo.slot);
        const QString stored = QDir(library.libraryDirectory()).filePath(record.fileRef);
        std::optional<QImage> image = ImageCodec::decodeDownsampled(stored, PhotoIntake::kAnalysisPixelSize);
        // The decoded picture is in memory by now, so the copy goes at once, even if decoding
        // failed, and the temporary library does not grow with the photo set.
        QFile::remove(stored);
        if (!image)
            return {};
        if (defaultFlippedVertically(photo.slot))
            image = image->mirrored(false, true);
        return PhotoFeatures::of(*image, PhotoClassifier::slotScores(*image));
    } catch (const std::exception&) {
        // A failed import costs only these features; the photo keeps its scores and still counts
        // as readable.
        return {};
    }
}

// Keeps two sets of features: those of the given picture, for judging it, and those of its filed
// copy, for teaching others.
ScoredPhoto scoredPhoto(const ImportService& library, const LabelledPhoto& photo, const QImage& image)
{
    const SlotScores scores = PhotoClassifier::slotScores(image);
    return {photo, true, scores, PhotoFeatures::of(image, scores), filedFeatures(library, photo)};
}

} // namespace

QList<LabelledPhoto> labelledPhotos(const QString& root)
{
    const QDir directory(root);
    QStringList paths;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (BulkImportPlanner::imageExtensions().contains(QFileInfo(path).suffix().toLower()))
            paths.append(path);
    }
    // The directory iterator promises no order; sorting makes runs over the same folder
    // comparable.
    paths.sort();
    QList<LabelledPhoto> photos;
    for (const QString& path : paths) {
        if (const std::optional<LabelledPhoto> photo = labelled(directory, path))
            photos.append(*photo);
    }
    return photos;
}

// The temporary library is deleted on return, so no path in the result may lead into it.
QList<ScoredPhoto> scoreAll(const QList<LabelledPhoto>& photos, bool withCopies)
{
    const QTemporaryDir library;
    const ImportService importer(library.path());
    QList<ScoredPhoto> scored;
    for (const LabelledPhoto& photo : photos) {
        // Without a temporary folder no photo is decoded, and all are reported as unreadable.
        const std::optional<QImage> image
            = library.isValid() ? ImageCodec::decodeDownsampled(photo.path, PhotoIntake::kAnalysisPixelSize)
                                : std::nullopt;
        if (!image) {
            scored.append({photo, false, {}, {}, {}});
            continue;
        }
        scored.append(scoredPhoto(importer, photo, *image));
        if (!withCopies)
            continue;
        for (const TransformedCopies::Copy& copy : TransformedCopies::of(*image, photo.slot)) {
            // Stored beside the library, so that what it teaches is measured from its stored copy too.
            const QString file = library.filePath(QStringLiteral("copy.png"));
            if (!copy.image.save(file))
                continue;
            // The copy is judged by its own slot, not the original's. It must be scored before the
            // next round, which overwrites the same file.
            ScoredPhoto copyScored = scoredPhoto(importer, {file, photo.patient, copy.slot, copy.change}, copy.image);
            // Renamed only after scoring, which imports from the real path. The label tells the
            // copies of one photo apart in the verdicts.
            copyScored.photo.path = photo.path + QStringLiteral(" (") + copy.change + QLatin1Char(')');
            scored.append(copyScored);
        }
    }
    return scored;
}

QList<ScoredPhoto> leaveOnePatientOut(const QList<ScoredPhoto>& photos)
{
    QList<ScoredPhoto> blended = photos;
    for (ScoredPhoto& photo : blended) {
        SlotExamples examples;
        for (const ScoredPhoto& other : photos) {
            // Leaves out the patient's other photos and transformed copies too, as they would give
            // the answer away. With two photos of A and three of B, each of A's learns from B's
            // three. Photos without a patient count as one patient's.
            if (other.photo.patient != photo.photo.patient)
                examples.add(other.photo.slot, other.filedFeatures);
        }
        if (photo.readable)
            photo.scores = PhotoSlotClassifier::learned(photo.scores, photo.features, examples);
    }
    return blended;
}

Report evaluate(const QList<ScoredPhoto>& photos)
{
    Report report;
    for (int band = 0; band < calibrationBands; ++band)
        report.calibration.append({double(band) / calibrationBands, 0, 0.0, 0});
    QMap<QString, QList<ScoredPhoto>> byPatient;
    QList<ScoreCalibration::Sample> samples;
    for (const ScoredPhoto& photo : photos) {
        ++report.photos;
        // Each slot's score is a sample, not just the best one: a photo with twelve scores adds
        // twelve, at most one of them true.
        for (auto score = photo.scores.cbegin(); score != photo.scores.cend(); ++score)
            samples.append({score.value(), score.key() == photo.photo.slot});
        const std::optional<ABOSlot> best = bestSlot(photo.scores);
        const double score = best ? photo.scores.value(*best) : 0.0;
        report.verdicts.append({photo.photo.path, photo.photo.slot, best, score});
        // Without a best slot, a photo appears in the totals and verdicts but not in the
        // confusion, calibration or placement counts.
        if (!best) {
            report.unreadable += photo.readable ? 0 : 1;
            continue;
        }
        const bool right = *best == photo.photo.slot;
        ++report.confusion[photo.photo.slot][*best];
        report.correct += right ? 1 : 0;
        // A score of 0.87 falls into band 8; 1.0 would give 10 and is clamped to band 9.
        Report::Band& band = report.calibration[std::clamp(int(score * calibrationBands), 0, calibrationBands - 1)];
        ++band.photos;
        band.scoreSum += score;
        band.right += right ? 1 : 0;
        if (score >= kPlacingScore) {
            ++report.placed;
            report.placedCorrect += right ? 1 : 0;
        }
        // Originals have no change and form one series per patient; copies with the same change
        // form another, so they do not compete with the originals for slots.
        byPatient[photo.photo.patient + QLatin1Char('/') + photo.photo.change].append(photo);
    }
    report.fit = ScoreCalibration::fitted(samples);
    for (const QList<ScoredPhoto>& series : byPatient) {
        QStringList paths;
        QList<std::optional<SlotScores>> scores;
        for (const ScoredPhoto& photo : series) {
            paths.append(photo.photo.path);
            scores.append(photo.scores);
        }
        // Planned against an empty series, so slots are contested only within the group, unlike
        // the `placed` count above, which looks at each photo's score alone.
        const PlacementPlan plan = PhotoPlacement::plan(paths, scores, Series(), true);
        for (const PlacementPlan::Import& import : plan.imports) {
            // `paths` and `series` share their order, so the index leads back to the photo. Paths
            // within a series must differ, as the first match is taken.
            const qsizetype index = paths.indexOf(import.path);
            report.placedRight += import.slot == series[index].photo.slot ? 1 : 0;
            // An import without a slot counts here and can never count as placed right.
            report.seriesKept += import.slot ? 0 : 1;
        }
    }
    return report;
}

} // namespace SortEvaluation

/*
 * Measures the photo classifier against photos whose slots are known from their names or folders.
 * Data runs one way: labelledPhotos() finds the photos, scoreAll() decodes and scores them,
 * leaveOnePatientOut() can blend in what other patients teach, and evaluate() counts the results
 * into a Report. The per-photo and the per-series figures come from the same scores. Both
 * renderings of the report derive precision and recall from the confusion counts.
 */
#include "SortEvaluation.h"

#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/SlotExamples.h"
#include "CalipraKit/BulkImport/BulkImportPlanner.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <optional>

using namespace calipra;

namespace SortEvaluation {

namespace {

// Takes the part after the last dash, or the whole name when there is none, so
// "patient1-buccalLeft" and "buccalLeft" name the same slot.
std::optional<ABOSlot> slotOfName(const QString& baseName)
{
    return ABOSlots::fromRawValue(baseName.section(QLatin1Char('-'), -1));
}

std::optional<LabelledPhoto> labelled(const QDir& root, const QString& path)
{
    const QFileInfo file(path);
    const QStringList folders = root.relativeFilePath(file.absolutePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString baseName = file.completeBaseName();
    std::optional<ABOSlot> slot = slotOfName(baseName);
    // Folders count only when the file's name gave no slot, and the innermost folder that names
    // one wins.
    for (auto folder = folders.crbegin(); !slot && folder != folders.crend(); ++folder)
        slot = ABOSlots::fromRawValue(*folder);
    if (!slot)
        return std::nullopt;
    // A name has a patient part only when it ends with a slot itself. In "IMG-12.png", whose slot
    // comes from a folder, the dash says nothing about the patient.
    const QString namePrefix = baseName.contains(QLatin1Char('-')) && slotOfName(baseName)
                                   ? baseName.section(QLatin1Char('-'), 0, -2)
                                   : QString();
    // A file directly in the root has no patient folder. Folder "north" with the name
    // "p1-buccalLeft" gives the patient "north/p1", so equal prefixes in different folders stay
    // apart.
    QString patient = folders.isEmpty() || folders.first() == QLatin1String(".") ? QString() : folders.first();
    if (!namePrefix.isEmpty())
        patient = patient.isEmpty() ? namePrefix : patient + QLatin1Char('/') + namePrefix;
    return LabelledPhoto{path, patient, *slot};
}

QString percent(int part, int whole)
{
    return whole > 0 ? QString::number(100.0 * part / whole, 'f', 1) + QLatin1Char('%') : QStringLiteral("-");
}

// An empty whole gives 0.0, where percent() shows a dash, so the JSON fields stay numeric.
double ratio(int part, int whole)
{
    return whole > 0 ? double(part) / whole : 0.0;
}

// Sums a column of the confusion matrix: the photos classified as this slot, whatever their true
// one. It is the denominator of precision.
int predicted(const Report& report, ABOSlot slot)
{
    int count = 0;
    for (const QMap<ABOSlot, int>& row : report.confusion)
        count += row.value(slot);
    return count;
}

// Sums a row: the photos of this slot that got a prediction, which is the denominator of recall. A
// photo without a best slot is in no row, so it lowers the accuracy but not the recall.
int actual(const Report& report, ABOSlot slot)
{
    int count = 0;
    for (const int photos : report.confusion.value(slot))
        count += photos;
    return count;
}

// Keeps the order of allCases() and drops slots that occur neither as truth nor as prediction. A
// slot that was only predicted wrongly still gets its row.
QList<ABOSlot> slotsSeen(const Report& report)
{
    QList<ABOSlot> slots;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (actual(report, slot) > 0 || predicted(report, slot) > 0)
            slots.append(slot);
    }
    return slots;
}

} // namespace

QList<LabelledPhoto> labelledPhotos(const QString& root)
{
    const QDir directory(root);
    QStringList paths;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The suffix is lowered before the lookup, so "JPG" matches as "jpg" does.
        if (BulkImportPlanner::imageExtensions().contains(QFileInfo(path).suffix().toLower()))
            paths.append(path);
    }
    // The directory iterator promises no order. Sorting gives the photos, and so each patient's
    // series, the same order on every run.
    paths.sort();
    QList<LabelledPhoto> photos;
    for (const QString& path : paths) {
        if (const std::optional<LabelledPhoto> photo = labelled(directory, path))
            photos.append(*photo);
    }
    return photos;
}

QList<ScoredPhoto> scoreAll(const QList<LabelledPhoto>& photos)
{
    QList<ScoredPhoto> scored;
    for (const LabelledPhoto& photo : photos) {
        const std::optional<QImage> image = ImageCodec::decodeDownsampled(photo.path, PhotoIntake::kAnalysisPixelSize);
        // A photo that cannot be decoded drops out here, so it is missing from the report's total
        // as well.
        if (!image)
            continue;
        const SlotScores scores = PhotoClassifier::slotScores(*image);
        scored.append({photo, scores, PhotoFeatures::of(*image, scores)});
    }
    return scored;
}

QList<ScoredPhoto> leaveOnePatientOut(const QList<ScoredPhoto>& photos)
{
    QList<ScoredPhoto> blended = photos;
    for (ScoredPhoto& photo : blended) {
        // The examples are built anew for each photo, without any photo of its own patient, so
        // neither the photo nor its siblings influence its score. Photos with an empty patient
        // count as one patient. The work grows with the square of the number of photos.
        SlotExamples examples;
        for (const ScoredPhoto& other : photos) {
            if (other.photo.patient != photo.photo.patient)
                examples.add(other.photo.slot, other.features);
        }
        photo.scores = examples.combine(photo.scores, photo.features);
    }
    return blended;
}

Report evaluate(const QList<ScoredPhoto>& photos)
{
    Report report;
    QMap<QString, QList<ScoredPhoto>> byPatient;
    for (const ScoredPhoto& photo : photos) {
        ++report.photos;
        // Without a best slot the photo still counts in the total and joins its series below, but
        // it is neither correct nor part of the confusion.
        const std::optional<ABOSlot> best = bestSlot(photo.scores);
        if (best) {
            ++report.confusion[photo.photo.slot][*best];
            report.correct += *best == photo.photo.slot ? 1 : 0;
        }
        byPatient[photo.photo.patient].append(photo);
    }
    for (const QList<ScoredPhoto>& series : byPatient) {
        QStringList paths;
        QList<std::optional<SlotScores>> scores;
        for (const ScoredPhoto& photo : series) {
            paths.append(photo.photo.path);
            scores.append(photo.scores);
        }
        // Each patient is planned alone against an empty series. The plan names photos by path, so
        // the index leads back to the true slot, which relies on each path occurring once in the
        // series.
        for (const PlacementPlan::Import& import : PhotoPlacement::plan(paths, scores, Series(), false).imports) {
            const qsizetype index = paths.indexOf(import.path);
            // A photo the plan does not import adds nothing here but stays in the total that the
            // share is taken of.
            report.placedRight += import.slot == series[index].photo.slot ? 1 : 0;
        }
    }
    return report;
}

QJsonObject Report::toJson() const
{
    QJsonObject perSlot;
    for (const ABOSlot slot : slotsSeen(*this)) {
        // With 8 photos right, 10 predicted as this slot and 16 truly of it, precision is 8 / 10 =
        // 0.8 and recall 8 / 16 = 0.5.
        const int right = confusion.value(slot).value(slot);
        perSlot[rawValue(slot)] = QJsonObject{{"precision", ratio(right, predicted(*this, slot))},
                                              {"recall", ratio(right, actual(*this, slot))}};
    }
    // The JSON matrix is sparse: a pair of slots that never occurred has no key, where the text
    // table prints 0.
    QJsonObject matrix;
    for (auto row = confusion.cbegin(); row != confusion.cend(); ++row) {
        QJsonObject counts;
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            counts[rawValue(cell.key())] = cell.value();
        matrix[rawValue(row.key())] = counts;
    }
    return QJsonObject{{"photos", photos},   {"correct", correct},  {"accuracy", ratio(correct, photos)},
                       {"perSlot", perSlot}, {"confusion", matrix}, {"seriesPlacedRight", ratio(placedRight, photos)}};
}

QString Report::toText() const
{
    QString text = QStringLiteral("photos %1, top-1 right %2 (%3); placed right as whole series %4 (%5)\n")
                       .arg(photos)
                       .arg(correct)
                       .arg(percent(correct, photos))
                       .arg(placedRight)
                       .arg(percent(placedRight, photos));
    const QList<ABOSlot> slots = slotsSeen(*this);
    // A negative field width pads on the right and a positive one on the left, so names align left
    // and figures right.
    text += QStringLiteral("\n%1 %2 %3\n")
                .arg(QStringLiteral("slot"), -18)
                .arg(QStringLiteral("precision"), 9)
                .arg(QStringLiteral("recall"), 9);
    for (const ABOSlot slot : slots) {
        const int right = confusion.value(slot).value(slot);
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(rawValue(slot), -18)
                    .arg(percent(right, predicted(*this, slot)), 9)
                    .arg(percent(right, actual(*this, slot)), 9);
    }
    text += QStringLiteral("\nconfusion: rows are the true slots, columns the predicted ones, in this order\n");
    for (const ABOSlot slot : slots) {
        text += QStringLiteral("%1").arg(rawValue(slot), -18);
        for (const ABOSlot column : slots)
            text += QStringLiteral(" %1").arg(confusion.value(slot).value(column), 3);
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace SortEvaluation

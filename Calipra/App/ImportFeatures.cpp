/*
 * Carries classification results over to the two later stages of an import. Placement gets the
 * bare scores by position, while filedInSlots() joins path, copy and filed record to find which
 * features belong to which stored file.
 */
#include "Calipra/App/ImportFeatures.h"

#include <QHash>

namespace calipra::ImportFeatures {

QList<std::optional<SlotScores>> scores(const QList<std::optional<PhotoClassification>>& classified)
{
    QList<std::optional<SlotScores>> scores;
    scores.reserve(classified.size());
    for (const std::optional<PhotoClassification>& photo : classified)
        scores.append(photo ? std::optional(photo->scores) : std::nullopt);
    return scores;
}

QList<std::pair<FiledPhoto, PhotoFeatures>> filedInSlots(const Series& filed, const PlacementPlan& placement,
                                                         const QList<IntakeResult>& copies, const QStringList& paths,
                                                         const QList<std::optional<PhotoClassification>>& classified)
{
    // Holds pointers into `classified`, so the features are copied only for photos that make it
    // into the result. Photos without features are left out, and a lookup for them gives null.
    QHash<QString, const PhotoFeatures*> featuresOfPath;
    for (qsizetype index = 0; index < paths.size() && index < classified.size(); ++index) {
        if (classified[index] && !classified[index]->features.values.empty())
            featuresOfPath.insert(paths[index], &classified[index]->features);
    }
    // Filing may have sent a copy to the tray after all, when its slot was filled meanwhile.
    QHash<QString, ABOSlot> slotOfFile;
    for (const PhotoRecord& photo : filed.photos) {
        if (photo.slot)
            slotOfFile.insert(photo.fileRef, *photo.slot);
    }
    QList<std::pair<FiledPhoto, PhotoFeatures>> result;
    // Imports and copies pair up by index. A copy that failed has no record, and one filed outside
    // a slot is missing from slotOfFile; both end at constEnd() and are skipped, so record and
    // slot are dereferenced only when present.
    for (qsizetype index = 0; index < placement.imports.size() && index < copies.size(); ++index) {
        const std::optional<PhotoRecord>& record = copies[index].record;
        const PhotoFeatures* features = featuresOfPath.value(placement.imports[index].path);
        const auto slot = record ? slotOfFile.constFind(record->fileRef) : slotOfFile.constEnd();
        if (features != nullptr && slot != slotOfFile.constEnd())
            result.append({FiledPhoto{record->fileRef, *slot}, *features});
    }
    return result;
}

} // namespace calipra::ImportFeatures

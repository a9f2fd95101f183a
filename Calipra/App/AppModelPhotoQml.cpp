/*
 * Turns loosely typed arguments into the program's own types and hands them to the overload of the
 * same name, which does the work and the checking. Slot names go through withSlot where there is
 * nothing to return and through onSlot where an Outcome is due; photo maps are read by
 * PhotoVariants. A slot name or map that cannot be read stops here without a message, as a refused
 * outcome, an empty or zero value, or no action.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/PhotoVariants.h"
#include "Calipra/App/RecordVariants.h"

// The photo operations as QML calls them: slots by raw name, files as URLs, photos as the maps the
// `series` property holds. Whatever does not read does nothing.

namespace calipra {
namespace {

template <typename Operation> void withSlot(const QString& name, Operation&& operation)
{
    if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(name))
        operation(*slot);
}

// The operation's outcome on the slot; a slot name that does not read refuses quietly.
template <typename Operation> Outcome onSlot(const QString& name, Operation&& operation)
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(name);
    return slot ? operation(*slot) : Outcome::refused();
}

QStringList localFiles(const QList<QUrl>& urls)
{
    QStringList paths;
    paths.reserve(urls.size());
    // A URL that is not a local file gives an empty path, which stays in the list and keeps its
    // place.
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    return paths;
}

} // namespace

void AppModel::importPhoto(const QString& slot)
{
    // parsed is an ABOSlot, which selects the other overload; passing the name on would call this
    // method again without end.
    withSlot(slot, [this](ABOSlot parsed) { importPhoto(parsed); });
}

Outcome AppModel::importImage(const QUrl& file, const QString& slot)
{
    return onSlot(slot, [&](ABOSlot parsed) { return importImage(file.toLocalFile(), parsed); });
}

void AppModel::autoSort(const QList<QUrl>& files)
{
    // The counts are not passed on, as the overload reports its summary itself.
    autoSort(localFiles(files));
}

void AppModel::bulkImport(const QUrl& folder)
{
    bulkImport(folder.toLocalFile());
}

double AppModel::ratio(const QString& slot) const
{
    const std::optional<ABOSlot> parsed = ABOSlots::fromRawValue(slot);
    // 0.0 means that there is no ratio, so a caller must test for it before dividing.
    return parsed ? ratio(*parsed) : 0.0;
}

Outcome AppModel::assignUnsorted(const QUuid& photoID, const QString& slot)
{
    return onSlot(slot, [&](ABOSlot parsed) { return assignUnsorted(photoID, parsed); });
}

Outcome AppModel::removePhoto(const QString& slotOrPhotoID)
{
    // The slot name is tried first, then the ID. fromString turns text it cannot read into a null
    // ID, which isNull sorts out.
    if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(slotOrPhotoID))
        return removePhoto(*slot);
    if (const QUuid id = QUuid::fromString(slotOrPhotoID); !id.isNull())
        return removePhoto(id);
    return Outcome::refused();
}

Outcome AppModel::recrop(const QString& slot, const QVariant& aspect)
{
    bool isNumber = false;
    const double value = aspect.toDouble(&isNumber);
    // Numbers written as text count too: "1.5" gives 1.5. The null test is needed because a null
    // variant of a numeric type converts to 0 without an error. Without a number, recrop gets
    // nullopt and goes back to the full photo.
    const std::optional<double> parsed = isNumber && !aspect.isNull() ? std::optional(value) : std::nullopt;
    return onSlot(slot, [&](ABOSlot parsedSlot) { return recrop(parsedSlot, parsed); });
}

Outcome AppModel::setCrop(const QString& slot, double x, double y, double width, double height)
{
    return onSlot(slot, [&](ABOSlot parsed) { return setCrop(parsed, CropRect{x, y, width, height}); });
}

Outcome AppModel::rotatePhoto(const QString& slot, int quarterTurns)
{
    return onSlot(slot, [&](ABOSlot parsed) { return rotatePhoto(parsed, quarterTurns); });
}

Outcome AppModel::flipPhoto(const QString& slot)
{
    return onSlot(slot, [this](ABOSlot parsed) { return flipPhoto(parsed); });
}

Outcome AppModel::flipVertical(const QString& slot)
{
    return onSlot(slot, [this](ABOSlot parsed) { return flipVertical(parsed); });
}

void AppModel::toggleSelection(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { toggleSelection(parsed); });
}

Outcome AppModel::setAnnotations(const QString& slot, const QVariantList& strokes)
{
    const std::optional<QList<AnnotationStroke>> parsed = PhotoVariants::strokes(strokes);
    // Strokes that do not read leave the stored ones in place instead of clearing them.
    if (!parsed)
        return Outcome::refused();
    return onSlot(slot, [&](ABOSlot parsedSlot) { return setAnnotations(parsedSlot, *parsed); });
}

Outcome AppModel::anonymise(const QString& slot)
{
    return onSlot(slot, [this](ABOSlot parsed) { return anonymise(parsed); });
}

void AppModel::requestThumbnail(const QVariantMap& photo, int maxPixel)
{
    if (const std::optional<PhotoRecord> parsed = PhotoVariants::photo(photo))
        requestThumbnail(*parsed, maxPixel);
}

// This key has no @size at its end, unlike those of the thumbnail cache, so it stays the same for
// all sizes of a photo.
QString AppModel::thumbKey(const QVariantMap& photo) const
{
    const std::optional<PhotoRecord> parsed = PhotoVariants::photo(photo);
    return parsed ? thumbKey(*parsed) : QString();
}

void AppModel::requestQuality(const QVariantMap& photo)
{
    if (const std::optional<PhotoRecord> parsed = PhotoVariants::photo(photo))
        requestQuality(*parsed);
}

QVariant AppModel::cachedQuality(const QVariantMap& photo) const
{
    const std::optional<PhotoRecord> parsed = PhotoVariants::photo(photo);
    const std::optional<QualityReport> report = parsed ? cachedQuality(*parsed) : std::nullopt;
    // A map that does not read and a report that is not there yet look the same to the caller.
    // requestQuality starts the check, and qualityReady tells when to ask again.
    return report ? QVariant(PhotoVariants::quality(*report)) : RecordVariants::absent();
}

} // namespace calipra

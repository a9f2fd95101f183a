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

QStringList localFiles(const QList<QUrl>& urls)
{
    QStringList paths;
    paths.reserve(urls.size());
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    return paths;
}

} // namespace

void AppModel::importPhoto(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { importPhoto(parsed); });
}

void AppModel::importImage(const QUrl& file, const QString& slot)
{
    withSlot(slot, [&](ABOSlot parsed) { importImage(file.toLocalFile(), parsed); });
}

void AppModel::autoSort(const QList<QUrl>& files)
{
    autoSort(localFiles(files));
}

void AppModel::bulkImport(const QUrl& folder)
{
    bulkImport(folder.toLocalFile());
}

double AppModel::ratio(const QString& slot) const
{
    const std::optional<ABOSlot> parsed = ABOSlots::fromRawValue(slot);
    return parsed ? ratio(*parsed) : 0.0;
}

void AppModel::assignUnsorted(const QUuid& photoID, const QString& slot)
{
    withSlot(slot, [&](ABOSlot parsed) { assignUnsorted(photoID, parsed); });
}

void AppModel::removePhoto(const QString& slotOrPhotoID)
{
    if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(slotOrPhotoID))
        removePhoto(*slot);
    else if (const QUuid id = QUuid::fromString(slotOrPhotoID); !id.isNull())
        removePhoto(id);
}

void AppModel::recrop(const QString& slot, const QVariant& aspect)
{
    bool isNumber = false;
    const double value = aspect.toDouble(&isNumber);
    const std::optional<double> parsed = isNumber && !aspect.isNull() ? std::optional(value) : std::nullopt;
    withSlot(slot, [&](ABOSlot parsedSlot) { recrop(parsedSlot, parsed); });
}

void AppModel::setCrop(const QString& slot, double x, double y, double width, double height)
{
    withSlot(slot, [&](ABOSlot parsed) { setCrop(parsed, CropRect{x, y, width, height}); });
}

void AppModel::rotatePhoto(const QString& slot, int quarterTurns)
{
    withSlot(slot, [&](ABOSlot parsed) { rotatePhoto(parsed, quarterTurns); });
}

void AppModel::flipPhoto(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { flipPhoto(parsed); });
}

void AppModel::flipVertical(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { flipVertical(parsed); });
}

void AppModel::toggleSelection(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { toggleSelection(parsed); });
}

void AppModel::setAnnotations(const QString& slot, const QVariantList& strokes)
{
    const std::optional<QList<AnnotationStroke>> parsed = PhotoVariants::strokes(strokes);
    if (parsed)
        withSlot(slot, [&](ABOSlot parsedSlot) { setAnnotations(parsedSlot, *parsed); });
}

void AppModel::anonymise(const QString& slot)
{
    withSlot(slot, [this](ABOSlot parsed) { anonymise(parsed); });
}

void AppModel::requestThumbnail(const QVariantMap& photo, int maxPixel)
{
    if (const std::optional<PhotoRecord> parsed = PhotoVariants::photo(photo))
        requestThumbnail(*parsed, maxPixel);
}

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
    return report ? QVariant(PhotoVariants::quality(*report)) : RecordVariants::absent();
}

} // namespace calipra

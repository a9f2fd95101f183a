#include "Calipra/App/AppModel.h"

#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Geometry/CropGeometry.h"
#include "CalipraKit/Import/OrientationBaker.h"
#include "CalipraKit/Records/RecordBounds.h"
#include "CalipraKit/Records/Uuid.h"

#include <algorithm>

namespace calipra {
namespace {

constexpr int kAnonymisedJpegQuality = 92;

} // namespace

template <typename Change> void AppModel::editSlotPhoto(ABOSlot slot, Change&& change)
{
    if (!m_series || refuseChange())
        return;
    std::optional<PhotoRecord> photo = m_series->photo(slot);
    if (!photo)
        return;
    change(*photo);
    Series changed = *m_series;
    changed.assign(*photo);
    // A failed save leaves the views on what the library holds.
    if (writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); }))
        publishSeries(changed);
}

void AppModel::recrop(ABOSlot slot, std::optional<double> aspect)
{
    if (aspect && !RecordBounds::isValidAspect(*aspect)) {
        setAlert(tr("The aspect ratio must be a number from 1:100 to 100:1."));
        return;
    }
    editSlotPhoto(slot, [&](PhotoRecord& photo) {
        const std::optional<QString> path = storedPhotoPath(photo.fileRef);
        // The header alone gives the size: the photo is not decoded.
        const std::optional<QSize> size = aspect && path ? ImageCodec::pixelSize(*path) : std::nullopt;
        photo.crop =
            size ? CropGeometry::centeredCrop(size->width(), size->height(), *aspect) : CropRect::full();
    });
}

void AppModel::setCrop(ABOSlot slot, const CropRect& crop)
{
    if (!RecordBounds::isValid(crop)) {
        setAlert(tr("The crop must lie inside the photo."));
        return;
    }
    editSlotPhoto(slot, [&](PhotoRecord& photo) { photo.crop = crop; });
}

void AppModel::setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes)
{
    if (!RecordBounds::isValid(strokes)) {
        setAlert(tr("The strokes must lie on the photo, no wider than it."));
        return;
    }
    editSlotPhoto(slot, [&](PhotoRecord& photo) { photo.annotations = strokes; });
}

void AppModel::rotatePhoto(ABOSlot slot, int quarterTurns)
{
    bakeSlotPhotos({slot}, quarterTurns, false, false);
}

void AppModel::flipPhoto(ABOSlot slot)
{
    bakeSlotPhotos({slot}, 0, true, false);
}

void AppModel::flipVertical(ABOSlot slot)
{
    bakeSlotPhotos({slot}, 0, false, true);
}

void AppModel::transformSelected(int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    QList<ABOSlot> selected;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (m_selectedSlots.contains(slot))
            selected.append(slot);
    }
    bakeSlotPhotos(selected, quarterTurns, flipHorizontally, flipVertically);
}

void AppModel::bakeSlotPhotos(const QList<ABOSlot>& slots, int quarterTurns, bool flipHorizontally,
                              bool flipVertically)
{
    if (!m_series || refuseChange())
        return;
    Series changed = *m_series;
    bool rewritten = false;
    for (const ABOSlot slot : slots) {
        // The slot's photo is the first with its slot, as Series::photo finds it.
        const auto found = std::find_if(changed.photos.begin(), changed.photos.end(),
                                        [slot](const PhotoRecord& photo) { return photo.slot == slot; });
        const std::optional<QString> path =
            found != changed.photos.end() ? storedPhotoPath(found->fileRef) : std::nullopt;
        if (!path)
            continue;
        PhotoRecord& photo = *found;
        // The crop refers to the stored pixels, so it turns and mirrors with them; a failed rewrite
        // leaves both as they were. The thumbnails go anyway, which costs one redraw.
        if (writeOrAlert(tr("Couldn't change the photo."),
                         [&] { OrientationBaker::rewrite(*path, quarterTurns, flipHorizontally, flipVertically); }))
            photo.crop = CropGeometry::transformedCrop(photo.crop, quarterTurns, flipHorizontally, flipVertically);
        dropThumbnails(photo.fileRef);
        rewritten = true;
    }
    if (changed != *m_series && writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); })) {
        publishSeries(changed);
    } else if (rewritten) {
        // Uncropped records are unchanged, so only a signal makes the views draw the rewritten files.
        Q_EMIT seriesChanged();
    }
}

void AppModel::toggleSelection(ABOSlot slot)
{
    QSet<ABOSlot> selection = m_selectedSlots;
    if (!selection.remove(slot))
        selection.insert(slot);
    setSelectedSlots(selection);
}

void AppModel::selectAllFilled()
{
    const QList<ABOSlot> filled = m_series ? m_series->filledSlots() : QList<ABOSlot>();
    setSelectedSlots(QSet<ABOSlot>(filled.cbegin(), filled.cend()));
}

void AppModel::exitSelectionMode()
{
    setSelectionMode(false);
    setSelectedSlots({});
}

void AppModel::setSelectedSlots(const QSet<ABOSlot>& slots)
{
    if (m_selectedSlots == slots)
        return;
    m_selectedSlots = slots;
    Q_EMIT selectedSlotsChanged();
}

void AppModel::anonymise(ABOSlot slot)
{
    if (refuseChange())
        return;
    const std::optional<PhotoRecord> photo = m_series ? m_series->photo(slot) : std::nullopt;
    const std::optional<QString> path = photo ? storedPhotoPath(photo->fileRef) : std::nullopt;
    const std::optional<QImage> image = path ? ImageCodec::decode(*path) : std::nullopt;
    const std::optional<QImage> barred = image ? EyeBarAnonymizer::anonymise(*image) : std::nullopt;
    const std::optional<QByteArray> jpeg =
        barred ? ImageCodec::encode(*barred, ImageCodec::ImageFormat::jpeg, kAnonymisedJpegQuality)
               : std::nullopt;
    if (!jpeg)
        return;
    // A changed picture is a new file, and the previous one goes once the record points at it:
    // an original without eye bars must not stay behind.
    const QString fileRef = uuidText(QUuid::createUuid()) + QStringLiteral(".jpg");
    const std::optional<QString> newPath = storedPhotoPath(fileRef);
    if (!newPath
        || !writeOrAlert(tr("Couldn't save the anonymised photo."),
                         [&] { FileAccess::writeAtomically(*newPath, *jpeg); }))
        return;
    editSlotPhoto(slot, [&](PhotoRecord& anonymised) { anonymised.fileRef = fileRef; });
    const bool recorded = m_series && m_series->photo(slot) && m_series->photo(slot)->fileRef == fileRef;
    deleteUnreferencedFiles({recorded ? photo->fileRef : fileRef});
}

void AppModel::anonymiseFaces()
{
    // anonymise passes over a slot without a photo, and over every slot without a series.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (region(slot) == ABORegion::extraoral)
            anonymise(slot);
    }
}

} // namespace calipra

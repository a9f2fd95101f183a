#include "Calipra/App/AppModel.h"

#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Geometry/CropGeometry.h"
#include "CalipraKit/Import/OrientationBaker.h"
#include "CalipraKit/Records/Uuid.h"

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
    editSlotPhoto(slot, [&](PhotoRecord& photo) { photo.crop = crop; });
}

void AppModel::setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes)
{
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
    bool rewritten = false;
    for (const ABOSlot slot : slots) {
        const std::optional<PhotoRecord> photo = m_series->photo(slot);
        const std::optional<QString> path = photo ? storedPhotoPath(photo->fileRef) : std::nullopt;
        if (!path)
            continue;
        // A failed rewrite leaves the file as it was; the thumbnails go anyway, which costs one redraw.
        writeOrAlert(tr("Couldn't change the photo."),
                     [&] { OrientationBaker::rewrite(*path, quarterTurns, flipHorizontally, flipVertically); });
        dropThumbnails(photo->fileRef);
        rewritten = true;
    }
    // The records are unchanged, so only a signal makes the views draw the rewritten files.
    if (rewritten)
        Q_EMIT seriesChanged();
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

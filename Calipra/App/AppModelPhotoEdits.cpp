#include "Calipra/App/AppModel.h"

#include "Calipra/Editing/BlazeFaceModel.h"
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

template <typename Change> Outcome AppModel::editSlotPhoto(ABOSlot slot, Change&& change)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    std::optional<PhotoRecord> photo = m_series ? m_series->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    change(*photo);
    Series changed = *m_series;
    changed.assign(*photo);
    // A failed save leaves the views on what the library holds.
    const Outcome saved = writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); });
    if (saved)
        publishSeries(changed);
    return saved;
}

Outcome AppModel::recrop(ABOSlot slot, std::optional<double> aspect)
{
    if (aspect && !RecordBounds::isValidAspect(*aspect))
        return report(Outcome::refused(tr("The aspect ratio must be a number from 1:100 to 100:1.")));
    return editSlotPhoto(slot, [&](PhotoRecord& photo) {
        const std::optional<QString> path = storedPhotoPath(photo.fileRef);
        // The header alone gives the size: the photo is not decoded.
        const std::optional<QSize> size = aspect && path ? ImageCodec::pixelSize(*path) : std::nullopt;
        photo.crop = size ? CropGeometry::centeredCrop(size->width(), size->height(), *aspect) : CropRect::full();
    });
}

Outcome AppModel::setCrop(ABOSlot slot, const CropRect& crop)
{
    if (!RecordBounds::isValid(crop))
        return report(Outcome::refused(tr("The crop must lie inside the photo.")));
    return editSlotPhoto(slot, [&](PhotoRecord& photo) { photo.crop = crop; });
}

Outcome AppModel::setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes)
{
    if (!RecordBounds::isValid(strokes))
        return report(Outcome::refused(tr("The strokes must lie on the photo, no wider than it.")));
    return editSlotPhoto(slot, [&](PhotoRecord& photo) { photo.annotations = strokes; });
}

Outcome AppModel::rotatePhoto(ABOSlot slot, int quarterTurns)
{
    return bakeSlotPhotos({slot}, quarterTurns, false, false);
}

Outcome AppModel::flipPhoto(ABOSlot slot)
{
    return bakeSlotPhotos({slot}, 0, true, false);
}

Outcome AppModel::flipVertical(ABOSlot slot)
{
    return bakeSlotPhotos({slot}, 0, false, true);
}

Outcome AppModel::transformSelected(int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    QList<ABOSlot> selected;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (m_selectedSlots.contains(slot))
            selected.append(slot);
    }
    return bakeSlotPhotos(selected, quarterTurns, flipHorizontally, flipVertically);
}

Outcome AppModel::bakeSlotPhotos(const QList<ABOSlot>& slots, int quarterTurns, bool flipHorizontally,
                                 bool flipVertically)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    if (!m_series)
        return Outcome::refused();
    Outcome outcome = Outcome::done();
    Series changed = *m_series;
    bool rewritten = false;
    for (const ABOSlot slot : slots) {
        // The slot's photo is the first with its slot, as Series::photo finds it.
        const auto found = std::find_if(changed.photos.begin(), changed.photos.end(),
                                        [slot](const PhotoRecord& photo) { return photo.slot == slot; });
        const std::optional<QString> path
            = found != changed.photos.end() ? storedPhotoPath(found->fileRef) : std::nullopt;
        if (!path)
            continue;
        PhotoRecord& photo = *found;
        // The crop refers to the stored pixels, so it turns and mirrors with them; a failed rewrite
        // leaves both as they were. The thumbnails go anyway, which costs one redraw.
        const Outcome rewrite = writeOrAlert(tr("Couldn't change the photo."), [&] {
            OrientationBaker::rewrite(*path, quarterTurns, flipHorizontally, flipVertically);
        });
        outcome.keepFirstFailure(rewrite);
        if (rewrite)
            photo.crop = CropGeometry::transformedCrop(photo.crop, quarterTurns, flipHorizontally, flipVertically);
        dropThumbnails(photo.fileRef);
        rewritten = true;
    }
    if (changed != *m_series) {
        const Outcome saved = writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); });
        outcome.keepFirstFailure(saved);
        if (saved) {
            publishSeries(changed);
            return outcome;
        }
    }
    // Uncropped records are unchanged, so only a signal makes the views draw the rewritten files.
    if (rewritten)
        Q_EMIT seriesChanged();
    return outcome;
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

Outcome AppModel::anonymise(ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const std::optional<PhotoRecord> photo = m_series ? m_series->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    // Without the face model no eye is ever found, and the "anonymised" photo would show them all.
    if (!BlazeFaceModel::shared())
        return report(
            Outcome::failed(tr("Couldn't anonymise the photo: the face model is missing. Reinstall Calipra.")));
    const std::optional<QString> path = storedPhotoPath(photo->fileRef);
    const std::optional<QImage> image = path ? ImageCodec::decode(*path) : std::nullopt;
    const std::optional<QImage> barred = image ? EyeBarAnonymizer::anonymise(*image) : std::nullopt;
    const std::optional<QByteArray> jpeg
        = barred ? ImageCodec::encode(*barred, ImageCodec::ImageFormat::jpeg, kAnonymisedJpegQuality) : std::nullopt;
    // A photo the anonymiser gives nothing back for stays as it is, without a word in the window.
    if (!jpeg)
        return report(Outcome::failed());
    // A changed picture is a new file, and the previous one goes once the record points at it:
    // an original without eye bars must not stay behind.
    const QString fileRef = uuidText(QUuid::createUuid()) + QStringLiteral(".jpg");
    const std::optional<QString> newPath = storedPhotoPath(fileRef);
    if (!newPath)
        return report(Outcome::failed());
    if (const Outcome written = writeOrAlert(tr("Couldn't save the anonymised photo."),
                                             [&] { FileAccess::writeAtomically(*newPath, *jpeg); });
        !written)
        return written;
    Outcome outcome = editSlotPhoto(slot, [&](PhotoRecord& anonymised) { anonymised.fileRef = fileRef; });
    const bool recorded = m_series && m_series->photo(slot) && m_series->photo(slot)->fileRef == fileRef;
    outcome.keepFirstFailure(deleteUnreferencedFiles({recorded ? photo->fileRef : fileRef}));
    return outcome;
}

Outcome AppModel::anonymiseFaces()
{
    Outcome outcome = Outcome::done();
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (region(slot) == ABORegion::extraoral && m_series && m_series->photo(slot))
            outcome.keepFirstFailure(anonymise(slot));
    }
    return outcome;
}

} // namespace calipra

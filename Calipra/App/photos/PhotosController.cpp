/*
 * Edits the photos of the session's current series: crops, strokes, turns, eye bars, moves between
 * slots and removals. An edit asks the session whether it must be refused, changes a copy of the
 * series, saves it and publishes it only once the save succeeded, so the series on show does not
 * run ahead of the store. Undoable edits note the old series, and any file about to be rewritten
 * or deleted, before touching either. The overloads taking text parse their arguments and hand
 * over to the typed ones. The slot selection is kept here, apart from the series, and names the
 * photos of a batch transform.
 */
#include "Calipra/App/photos/PhotosController.h"

#include "Calipra/App/PhotoVariants.h"
#include "Calipra/App/RecordVariants.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/SeriesFiles.h"
#include "Calipra/App/SlotByName.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/images/ImagesController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/undo/UndoController.h"
#include "Calipra/App/values/RecordValues.h"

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

// What the Edit menu calls a turn or mirror of the stored pixels.
QString bakeName(int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    // Whole turns do not count beside a flip: 4 quarter turns with a horizontal flip is "Flip
    // Horizontal", while 1 quarter turn with the same flip is "Turn and Flip".
    if (flipHorizontally || flipVertically) {
        if (quarterTurns % 4 != 0 || (flipHorizontally && flipVertically))
            return PhotosController::tr("Turn and Flip");
        return flipHorizontally ? PhotosController::tr("Flip Horizontal") : PhotosController::tr("Flip Vertical");
    }
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -1 becomes 3 and reads "Turn Left", 5 becomes 1 and reads "Turn Right", and 0 or
    // 4 fall to the default.
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
        return PhotosController::tr("Turn Right");
    case 2:
        return PhotosController::tr("Turn 180°");
    case 3:
        return PhotosController::tr("Turn Left");
    default:
        return PhotosController::tr("Turn");
    }
}

} // namespace

PhotosController::PhotosController(LibrarySession& session, ImagesController& images, UndoController& undo,
                                   QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_images(images)
    , m_undo(undo)
{
    connect(&m_session, &LibrarySession::seriesChanged, this, &PhotosController::seriesChanged);
}

QList<PhotoRecord> PhotosController::unsortedPhotos() const
{
    return m_session.series() ? m_session.series()->unassignedPhotos() : QList<PhotoRecord>();
}

// The empty text stands both for an undamaged photo list and for no series at all.
QString PhotosController::seriesDamage() const
{
    return m_session.series() && m_session.series()->photoListDamaged ? WriteFailure::damagedPhotoList() : QString();
}

// Switching the mode off here leaves the selected slots as they are; exitSelectionMode clears them
// as well.
void PhotosController::setSelectionMode(bool selectionMode)
{
    if (replaceValue(m_selectionMode, selectionMode))
        Q_EMIT selectionModeChanged();
}


// The shared path of edits that change one photo's record. `change` gets a copy of the photo,
// which is then put back into a copy of the series, so a failed save leaves the session's series
// untouched. The recording belongs to the caller, who can add files to the same undo step and has
// to commit it. An empty slot is refused before anything is noted.
template <typename Change>
Outcome PhotosController::editSlotPhoto(ABOSlot slot, UndoRecording& recording, Change&& change)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    std::optional<PhotoRecord> photo = m_session.series() ? m_session.series()->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    recording.noteSeries(*m_session.series());
    change(*photo);
    Series changed = *m_session.series();
    changed.assign(*photo);
    return saveSeries(changed);
}

// A failed save leaves the views on what the library holds.
Outcome PhotosController::saveSeries(const Series& changed)
{
    const Outcome saved = m_session.writeOrAlert(tr("Couldn't save."), [&] { m_session.store().save(changed); });
    if (saved)
        m_session.publishSeries(changed);
    return saved;
}

Outcome PhotosController::recrop(ABOSlot slot, std::optional<double> aspect)
{
    // Checked before the recording starts, so a refused aspect does not touch the undo history. No
    // aspect at all is allowed and means the whole photo.
    if (aspect && !RecordBounds::isValidAspect(*aspect))
        return m_session.report(Outcome::refused(tr("The aspect ratio must be a number from 1:100 to 100:1.")));
    UndoRecording recording = m_undo.record(tr("Crop"));
    const Outcome outcome = editSlotPhoto(slot, recording, [&](PhotoRecord& photo) {
        const std::optional<QString> path = m_session.storedPhotoPath(photo.fileRef);
        // The header alone gives the size: the photo is not decoded.
        const std::optional<QSize> size = aspect && path ? ImageCodec::pixelSize(*path) : std::nullopt;
        // A size is only read when an aspect was given, so the aspect has a value wherever it is
        // used here. Without a size the crop goes back to the full photo.
        photo.crop = size ? CropGeometry::centeredCrop(size->width(), size->height(), *aspect) : CropRect::full();
    });
    recording.commit();
    return outcome;
}

Outcome PhotosController::setCrop(ABOSlot slot, const CropRect& crop)
{
    if (!RecordBounds::isValid(crop))
        return m_session.report(Outcome::refused(tr("The crop must lie inside the photo.")));
    UndoRecording recording = m_undo.record(tr("Crop"));
    const Outcome outcome = editSlotPhoto(slot, recording, [&](PhotoRecord& photo) { photo.crop = crop; });
    recording.commit();
    return outcome;
}

Outcome PhotosController::setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes)
{
    if (!RecordBounds::isValid(strokes))
        return m_session.report(Outcome::refused(tr("The strokes must lie on the photo, no wider than it.")));
    // Strokes have their own undo in the viewer.
    UndoRecording unrecorded;
    // The recording made without the undo controller is only there because editSlotPhoto asks for
    // one; it is not committed.
    return editSlotPhoto(slot, unrecorded, [&](PhotoRecord& photo) { photo.annotations = strokes; });
}

Outcome PhotosController::rotatePhoto(ABOSlot slot, int quarterTurns)
{
    // Turns and mirrors rewrite the pixels of the stored file rather than a field of the record,
    // so even a single slot takes the batch path, as a list of one.
    return bakeSlotPhotos({slot}, quarterTurns, false, false);
}

Outcome PhotosController::flipPhoto(ABOSlot slot)
{
    return bakeSlotPhotos({slot}, 0, true, false);
}

Outcome PhotosController::flipVertical(ABOSlot slot)
{
    return bakeSlotPhotos({slot}, 0, false, true);
}

Outcome PhotosController::transformSelected(int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    QList<ABOSlot> selected;
    // Walks the fixed order of the slots because a QSet has no dependable order of its own. With
    // nothing selected the list is empty, and bakeSlotPhotos then rewrites and saves nothing.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (m_selectedSlots.contains(slot))
            selected.append(slot);
    }
    return bakeSlotPhotos(selected, quarterTurns, flipHorizontally, flipVertically);
}

// Rewrites the files one after the other but gathers the changed crops in one copy of the series,
// which is saved once at the end. The whole batch is therefore one undo step. A photo that fails
// does not stop the rest; the first failure is what the caller gets.
Outcome PhotosController::bakeSlotPhotos(const QList<ABOSlot>& slots, int quarterTurns, bool flipHorizontally,
                                         bool flipVertically)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    if (!m_session.series())
        return Outcome::refused();
    UndoRecording recording = m_undo.record(bakeName(quarterTurns, flipHorizontally, flipVertically));
    recording.noteSeries(*m_session.series());
    Outcome outcome = Outcome::done();
    Series changed = *m_session.series();
    bool rewritten = false;
    for (const ABOSlot slot : slots) {
        // The slot's photo is the first with its slot, as Series::photo finds it.
        const auto found = std::find_if(changed.photos.begin(), changed.photos.end(),
                                        [slot](const PhotoRecord& photo) { return photo.slot == slot; });
        const std::optional<QString> path
            = found != changed.photos.end() ? m_session.storedPhotoPath(found->fileRef) : std::nullopt;
        // A slot without a photo, or whose file has no stored path, is passed over and does not
        // count as a failure.
        if (!path)
            continue;
        PhotoRecord& photo = *found;
        // Must come before the rewrite, which puts the new pixels at the same path under the same
        // reference; afterwards the old ones could no longer be kept for undo.
        recording.keepFile(photo.fileRef);
        // The crop refers to the stored pixels, so it turns and mirrors with them; a failed rewrite
        // leaves both as they were. The thumbnails go anyway, which costs one redraw.
        const Outcome rewrite = m_session.writeOrAlert(tr("Couldn't change the photo."), [&] {
            OrientationBaker::rewrite(*path, quarterTurns, flipHorizontally, flipVertically);
        });
        outcome.keepFirstFailure(rewrite);
        // `photo` refers into `changed`, so a new crop is what makes the series differ below and
        // be saved.
        if (rewrite)
            photo.crop = CropGeometry::transformedCrop(photo.crop, quarterTurns, flipHorizontally, flipVertically);
        // The file keeps its reference although its pixels changed, so thumbnails held under that
        // reference would go on showing the old picture.
        m_images.dropThumbnails(photo.fileRef);
        rewritten = true;
    }
    // Only a changed crop calls for a save. With one cropped and one uncropped photo the series is
    // saved and published; with two uncropped ones the store is left alone and the views are only
    // told to redraw. A failed save also goes on to the redraw, as the files have been rewritten
    // by then.
    if (changed != *m_session.series()) {
        const Outcome saved = m_session.writeOrAlert(tr("Couldn't save."), [&] { m_session.store().save(changed); });
        outcome.keepFirstFailure(saved);
        if (saved) {
            m_session.publishSeries(changed);
            recording.commit();
            return outcome;
        }
    }
    // Uncropped records are unchanged, so only a signal makes the views draw the rewritten files.
    if (rewritten)
        m_session.redrawSeries();
    recording.commit();
    return outcome;
}

void PhotosController::toggleSelection(ABOSlot slot)
{
    QSet<ABOSlot> selection = m_selectedSlots;
    // QSet::remove tells whether the slot was there, so one call both tests for it and takes it
    // out.
    if (!selection.remove(slot))
        selection.insert(slot);
    setSelectedSlots(selection);
}

void PhotosController::selectAllFilled()
{
    const QList<ABOSlot> filled = m_session.series() ? m_session.series()->filledSlots() : QList<ABOSlot>();
    setSelectedSlots(QSet<ABOSlot>(filled.cbegin(), filled.cend()));
}

void PhotosController::exitSelectionMode()
{
    setSelectionMode(false);
    setSelectedSlots({});
}

void PhotosController::setSelectedSlots(const QSet<ABOSlot>& slots)
{
    // An equal selection sends no signal, so leaving the selection mode twice does not make the
    // views update twice.
    if (m_selectedSlots == slots)
        return;
    m_selectedSlots = slots;
    Q_EMIT selectedSlotsChanged();
}

// Everything that can fail without a trace comes first: the picture is decoded, barred and encoded
// in memory before anything is written. Then the new file is written, the record is pointed at it,
// and the file left over is deleted. In that order the record does not name a file that has yet to
// be written.
Outcome PhotosController::anonymise(ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    const std::optional<PhotoRecord> photo = m_session.series() ? m_session.series()->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    // Without the face model no eye is ever found, and the "anonymised" photo would show them all.
    if (!BlazeFaceModel::shared())
        return m_session.report(
            Outcome::failed(tr("Couldn't anonymise the photo: the face model is missing. Reinstall Calipra.")));
    const std::optional<QString> path = m_session.storedPhotoPath(photo->fileRef);
    // Each step runs only when the one before gave a value, so the single test of `jpeg` below
    // also covers a missing path, an undecodable file and a failed encoding.
    const std::optional<QImage> image = path ? ImageCodec::decode(*path) : std::nullopt;
    const std::optional<QImage> barred = image ? EyeBarAnonymizer::anonymise(*image) : std::nullopt;
    const std::optional<QByteArray> jpeg
        = barred ? ImageCodec::encode(*barred, ImageCodec::ImageFormat::jpeg, kAnonymisedJpegQuality) : std::nullopt;
    // A photo the anonymiser gives nothing back for stays as it is, without a word in the window.
    if (!jpeg)
        return m_session.report(Outcome::failed());
    // A changed picture is a new file, and the previous one goes once the record points at it:
    // an original without eye bars must not stay behind.
    const QString fileRef = uuidText(QUuid::createUuid()) + QStringLiteral(".jpg");
    const std::optional<QString> newPath = m_session.storedPhotoPath(fileRef);
    if (!newPath)
        return m_session.report(Outcome::failed());
    if (const Outcome written = m_session.writeOrAlert(tr("Couldn't save the anonymised photo."),
                                                       [&] { FileAccess::writeAtomically(*newPath, *jpeg); });
        !written)
        return written;
    UndoRecording recording = m_undo.record(tr("Anonymise"));
    // Noted before the deletion further down, which takes the previous file away once the record
    // has moved on.
    recording.keepFile(photo->fileRef);
    // Only the file reference changes; the photo keeps its id, slot, crop and strokes.
    Outcome outcome = editSlotPhoto(slot, recording, [&](PhotoRecord& anonymised) { anonymised.fileRef = fileRef; });
    // Asks the published series which file it names, since one of the two is now left over. If the
    // record went from a.jpg to b.jpg, a.jpg is deleted; if the save failed, the record still
    // names a.jpg and the new b.jpg is deleted.
    const bool recorded
        = m_session.series() && m_session.series()->photo(slot) && m_session.series()->photo(slot)->fileRef == fileRef;
    outcome.keepFirstFailure(m_session.deleteUnreferencedFiles({recorded ? photo->fileRef : fileRef}));
    recording.commit();
    return outcome;
}

Outcome PhotosController::anonymiseFaces()
{
    Outcome outcome = Outcome::done();
    // Each anonymised photo publishes a new series, so the session's series is looked up afresh
    // for every slot. Each photo also gets its own undo step, and a failure in one does not keep
    // the others from being done.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (region(slot) == ABORegion::extraoral && m_session.series() && m_session.series()->photo(slot))
            outcome.keepFirstFailure(anonymise(slot));
    }
    return outcome;
}

Outcome PhotosController::assignUnsorted(const QUuid& photoID, ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    if (!m_session.series())
        return Outcome::refused();
    UndoRecording recording = m_undo.record(tr("Assign Photo"));
    recording.noteSeries(*m_session.series());
    Series changed = *m_session.series();
    // Works on the copy, so the session's series stays as noted for undo until the save has
    // succeeded.
    changed.assignSlot(slot, photoID);
    const Outcome saved = saveSeries(changed);
    recording.commit();
    return saved;
}

Outcome PhotosController::movePhoto(ABOSlot from, ABOSlot to)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    const std::optional<PhotoRecord> moved = m_session.series() ? m_session.series()->photo(from) : std::nullopt;
    if (!moved || from == to)
        return Outcome::refused();
    const std::optional<PhotoRecord> displaced = m_session.series()->photo(to);
    UndoRecording recording = m_undo.record(displaced ? tr("Swap Photos") : tr("Move Photo"));
    recording.noteSeries(*m_session.series());
    // In place, so that the list keeps its order and each photo its crop, turns and strokes.
    Series changed = *m_session.series();
    // Photos are matched by id, not by slot, so only the two records found above move even if
    // another one names the same slot. With A in `from` and B in `to`, one pass leaves A in `to`
    // and B in `from`; with `to` empty only A changes.
    for (PhotoRecord& photo : changed.photos) {
        if (photo.id == moved->id)
            photo.slot = to;
        else if (displaced && photo.id == displaced->id)
            photo.slot = from;
    }
    const Outcome saved = saveSeries(changed);
    recording.commit();
    return saved;
}

// The record goes first: a file is deleted only once nothing refers to it, so a failed save
// leaves the photo as it was.
Outcome PhotosController::removePhoto(ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    // Held as a copy because saving publishes a new series without this photo, while its file
    // reference is still needed for the deletion.
    const std::optional<PhotoRecord> photo = m_session.series() ? m_session.series()->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    UndoRecording recording = m_undo.record(tr("Remove Photo"));
    recording.noteSeries(*m_session.series());
    recording.keepFile(photo->fileRef);
    Series changed = *m_session.series();
    changed.removePhoto(slot);
    if (const Outcome saved = saveSeries(changed); !saved)
        return saved;
    const Outcome deleted = m_session.deleteUnreferencedFiles({photo->fileRef});
    recording.commit();
    return deleted;
}

// Removes by id, which also reaches photos that are in no slot. The files to keep for undo and
// then delete are found by comparing the series before and after the removal.
Outcome PhotosController::removePhoto(const QUuid& photoID)
{
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    if (!m_session.series())
        return Outcome::refused();
    Series changed = *m_session.series();
    changed.removePhoto(photoID);
    // Has to be worked out before the save: once the changed series is published, the session's
    // series equals it and the comparison would find no dropped file.
    const QStringList removed = SeriesFiles::dropped(*m_session.series(), changed);
    UndoRecording recording = m_undo.record(tr("Remove Photo"));
    recording.noteSeries(*m_session.series());
    for (const QString& fileRef : removed)
        recording.keepFile(fileRef);
    if (const Outcome saved = saveSeries(changed); !saved)
        return saved;
    const Outcome deleted = m_session.deleteUnreferencedFiles(removed);
    recording.commit();
    return deleted;
}

Outcome PhotosController::assignUnsorted(const QUuid& photoID, const QString& slot)
{
    return SlotByName::outcome(slot, [&](ABOSlot parsed) { return assignUnsorted(photoID, parsed); });
}

Outcome PhotosController::movePhoto(const QString& from, const QString& to)
{
    // The slots are parsed one inside the other, so the move runs only when both names have given
    // a slot.
    return SlotByName::outcome(from, [&](ABOSlot parsedFrom) {
        return SlotByName::outcome(to, [&](ABOSlot parsedTo) { return movePhoto(parsedFrom, parsedTo); });
    });
}

Outcome PhotosController::removePhoto(const QString& slotOrPhotoID)
{
    // The text is tried as a slot name first and as a photo id second. QUuid::fromString gives a
    // null id for text that is no UUID, and that is refused.
    if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(slotOrPhotoID))
        return removePhoto(*slot);
    if (const QUuid id = QUuid::fromString(slotOrPhotoID); !id.isNull())
        return removePhoto(id);
    return Outcome::refused();
}

Outcome PhotosController::recrop(const QString& slot, const QVariant& aspect)
{
    bool isNumber = false;
    const double value = aspect.toDouble(&isNumber);
    // Null or anything that is no number counts as no aspect, which resets the crop: 1.5 and the
    // text "1.5" both give 1.5, while "abc" gives the full photo. Null is tested separately
    // because a null variant of a number type still converts, to 0.
    const std::optional<double> parsed = isNumber && !aspect.isNull() ? std::optional(value) : std::nullopt;
    return SlotByName::outcome(slot, [&](ABOSlot parsedSlot) { return recrop(parsedSlot, parsed); });
}

Outcome PhotosController::setCrop(const QString& slot, double x, double y, double width, double height)
{
    return SlotByName::outcome(slot, [&](ABOSlot parsed) { return setCrop(parsed, CropRect{x, y, width, height}); });
}

Outcome PhotosController::rotatePhoto(const QString& slot, int quarterTurns)
{
    return SlotByName::outcome(slot, [&](ABOSlot parsed) { return rotatePhoto(parsed, quarterTurns); });
}

Outcome PhotosController::flipPhoto(const QString& slot)
{
    return SlotByName::outcome(slot, [this](ABOSlot parsed) { return flipPhoto(parsed); });
}

Outcome PhotosController::flipVertical(const QString& slot)
{
    return SlotByName::outcome(slot, [this](ABOSlot parsed) { return flipVertical(parsed); });
}

void PhotosController::toggleSelection(const QString& slot)
{
    SlotByName::run(slot, [this](ABOSlot parsed) { toggleSelection(parsed); });
}

Outcome PhotosController::setAnnotations(const QString& slot, const QVariantList& strokes)
{
    // The strokes are read before the slot, and a list that cannot be read is refused whole, so
    // the stored strokes are not replaced by part of it.
    const std::optional<QList<AnnotationStroke>> parsed = PhotoVariants::strokes(strokes);
    if (!parsed)
        return Outcome::refused();
    return SlotByName::outcome(slot, [&](ABOSlot parsedSlot) { return setAnnotations(parsedSlot, *parsed); });
}

Outcome PhotosController::anonymise(const QString& slot)
{
    return SlotByName::outcome(slot, [this](ABOSlot parsed) { return anonymise(parsed); });
}

QVariant PhotosController::qmlSeries() const
{
    return SeriesValue::variant(m_session.series());
}

QStringList PhotosController::qmlSelectedSlots() const
{
    QStringList slotNames;
    // Goes through the slots in their fixed order, so the same selection always gives QML the same
    // list, whatever order the slots were picked in.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (m_selectedSlots.contains(slot))
            slotNames.append(rawValue(slot));
    }
    return slotNames;
}

// Steps through the filled slots only and does not wrap round. With three filled slots, a step of
// 1 from the second gives the third, and from the third gives the empty text.
QString PhotosController::filledSlotBeside(const QString& slot, int step) const
{
    const std::optional<ABOSlot> from = ABOSlots::fromRawValue(slot);
    if (!from || !m_session.series())
        return {};
    const QList<ABOSlot> filled = m_session.series()->filledSlots();
    const qsizetype at = filled.indexOf(*from);
    const qsizetype to = at + step;
    // The test of `at` matters for a slot that is not filled: indexOf gives -1 there, and a step
    // of 1 would otherwise land on 0, the first filled slot.
    return at >= 0 && to >= 0 && to < filled.size() ? rawValue(filled.at(to)) : QString();
}

} // namespace calipra

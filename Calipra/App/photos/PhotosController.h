#pragma once

#include "Calipra/App/Outcome.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <optional>

namespace calipra {

class ImagesController;
class LibrarySession;
class UndoController;
class UndoRecording;

// The photos of the series on show: editing them, taking them out, placing those of the Unsorted
// tray, and the selection of slots the editing tools act on. None of the edits shows a message.
// QML names slots by their raw names and reads the series as a SeriesValue.
class PhotosController : public QObject {
    Q_OBJECT

    Q_PROPERTY(QVariant series READ qmlSeries NOTIFY seriesChanged)
    // Why the photos of the series on show cannot be changed when its stored list is damaged;
    // empty otherwise.
    Q_PROPERTY(QString seriesDamage READ seriesDamage NOTIFY seriesChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(QStringList selectedSlots READ qmlSelectedSlots NOTIFY selectedSlotsChanged)

public:
    PhotosController(LibrarySession& session, ImagesController& images, UndoController& undo,
                     QObject* parent = nullptr);

    [[nodiscard]] QList<PhotoRecord> unsortedPhotos() const;
    [[nodiscard]] QString seriesDamage() const;
    [[nodiscard]] bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool selectionMode);
    [[nodiscard]] const QSet<ABOSlot>& selectedSlots() const { return m_selectedSlots; }

    [[nodiscard]] Outcome assignUnsorted(const QUuid& photoID, ABOSlot slot);
    // Moves the slot's photo, with its crop, turns and strokes, into the other slot; a photo there
    // takes its place.
    [[nodiscard]] Outcome movePhoto(ABOSlot from, ABOSlot to);
    // Removes the slot's photo and deletes its file.
    [[nodiscard]] Outcome removePhoto(ABOSlot slot);
    // Removes a photo, normally one of the Unsorted tray; its file stays.
    [[nodiscard]] Outcome removePhoto(const QUuid& photoID);
    // Without an aspect the crop becomes the full frame, otherwise the centred crop of that aspect.
    [[nodiscard]] Outcome recrop(ABOSlot slot, std::optional<double> aspect);
    [[nodiscard]] Outcome setCrop(ABOSlot slot, const CropRect& crop);
    // These three rewrite the stored file; the record stays as it is.
    [[nodiscard]] Outcome rotatePhoto(ABOSlot slot, int quarterTurns);
    [[nodiscard]] Outcome flipPhoto(ABOSlot slot);
    [[nodiscard]] Outcome flipVertical(ABOSlot slot);
    [[nodiscard]] Outcome setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes);
    // Puts eye bars on the slot's photo as a new JPEG file; the previous file stays.
    [[nodiscard]] Outcome anonymise(ABOSlot slot);
    // Anonymises every extraoral photo of the series; a photo that fails leaves the others to go on.
    Q_INVOKABLE [[nodiscard]] Outcome anonymiseFaces();
    void toggleSelection(ABOSlot slot);
    Q_INVOKABLE void selectAllFilled();
    Q_INVOKABLE void exitSelectionMode();
    // Rewrites the file of every selected slot's photo; the selection stays.
    Q_INVOKABLE [[nodiscard]] Outcome transformSelected(int quarterTurns, bool flipHorizontally, bool flipVertically);

    // The same for QML; an unknown slot name does nothing.
    Q_INVOKABLE [[nodiscard]] Outcome assignUnsorted(const QUuid& photoID, const QString& slot);
    Q_INVOKABLE [[nodiscard]] Outcome movePhoto(const QString& from, const QString& to);
    // A slot's raw name removes that slot's photo with its file; a photo id removes that photo only.
    Q_INVOKABLE [[nodiscard]] Outcome removePhoto(const QString& slotOrPhotoID);
    // A null or undefined aspect gives the full frame.
    Q_INVOKABLE [[nodiscard]] Outcome recrop(const QString& slot, const QVariant& aspect);
    Q_INVOKABLE [[nodiscard]] Outcome setCrop(const QString& slot, double x, double y, double width, double height);
    Q_INVOKABLE [[nodiscard]] Outcome rotatePhoto(const QString& slot, int quarterTurns);
    Q_INVOKABLE [[nodiscard]] Outcome flipPhoto(const QString& slot);
    Q_INVOKABLE [[nodiscard]] Outcome flipVertical(const QString& slot);
    Q_INVOKABLE void toggleSelection(const QString& slot);
    // Strokes as maps of `colorHex`, `width` and `points` (maps of `x` and `y`); nothing changes
    // when one does not read.
    Q_INVOKABLE [[nodiscard]] Outcome setAnnotations(const QString& slot, const QVariantList& strokes);
    // The filled slot `step` places after the slot (before it when negative) in sheet order,
    // by raw name; empty past the first or last.
    [[nodiscard]] Q_INVOKABLE QString filledSlotBeside(const QString& slot, int step) const;
    Q_INVOKABLE [[nodiscard]] Outcome anonymise(const QString& slot);

Q_SIGNALS:
    void seriesChanged();
    void selectionModeChanged();
    void selectedSlotsChanged();

private:
    void setSelectedSlots(const QSet<ABOSlot>& slots);
    // Changes the slot's photo on a copy of the series, assigns it back and saves; the copy is
    // published even when saving fails. Nothing happens when the slot is empty. The recording
    // notes the series before the change; the caller commits it.
    template <typename Change> Outcome editSlotPhoto(ABOSlot slot, UndoRecording& recording, Change&& change);
    // Saves the changed series and shows it.
    Outcome saveSeries(const Series& changed);
    // Rewrites the files of the slots' photos and redraws the series.
    Outcome bakeSlotPhotos(const QList<ABOSlot>& slots, int quarterTurns, bool flipHorizontally, bool flipVertically);
    [[nodiscard]] QVariant qmlSeries() const;
    [[nodiscard]] QStringList qmlSelectedSlots() const;

    LibrarySession& m_session;
    ImagesController& m_images;
    UndoController& m_undo;
    bool m_selectionMode = false;
    QSet<ABOSlot> m_selectedSlots;
};

} // namespace calipra

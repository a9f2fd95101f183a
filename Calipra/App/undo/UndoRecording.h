#pragma once

#include "Calipra/App/undo/UndoStep.h"

#include <QUuid>

namespace calipra {

class UndoController;

// What an undoable change is about to touch, noted before it is made and handed to the undo
// history once it is made, which then notes what the change did. The recording of a model that
// keeps no history notes nothing, so its changes delete what they replace at once.
class UndoRecording {
public:
    // Notes nothing.
    UndoRecording() = default;
    // Removes the copies of a recording that was not committed.
    ~UndoRecording();
    UndoRecording(UndoRecording&& other) noexcept;
    UndoRecording& operator=(UndoRecording&&) = delete;
    UndoRecording(const UndoRecording&) = delete;
    UndoRecording& operator=(const UndoRecording&) = delete;

    // The series as stored now, which an undo brings back.
    void noteSeries(const Series& series);
    void notePatient(const QUuid& id);
    // Keeps a copy of the photo file, which the change is about to rewrite or delete.
    void keepFile(const QString& fileRef);
    // The change is made: whatever it changed can be undone. Call it once the change is over,
    // whether or not it succeeded.
    void commit();

private:
    friend class UndoController;
    UndoRecording(UndoController& controller, const QString& name);
    void discard();

    UndoController* m_controller = nullptr;
    UndoStep m_step;
};

} // namespace calipra

#pragma once

#include "Calipra/App/Outcome.h"
#include "Calipra/App/undo/UndoRecording.h"
#include "Calipra/App/undo/UndoStack.h"

#include <QObject>

#include <memory>
#include <optional>

namespace calipra {

class ImagesController;
class LibrarySession;

// Taking back the photo and patient changes made since the window opened, and making them again.
// The feature controllers record each undoable change; an undo puts back the exact files and
// records from before it. A change is undone only while what it changed is as it left it: one
// changed since in another way cannot be, and drops out.
class UndoController : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    // The Edit menu's items: "Undo Turn Right", or "Undo" when there is nothing to undo.
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoTextChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY redoTextChanged)

public:
    UndoController(LibrarySession& session, ImagesController& images, QObject* parent = nullptr);
    ~UndoController() override;

    // Starts keeping the changes made from now on, with the files they replace kept aside in the
    // data folder, as the window does; first removes what a window that ended without closing
    // left there. Without it (the command line) nothing is kept: changes delete what they replace
    // at once. Nothing is kept for a library open for viewing only.
    void keepHistory();
    [[nodiscard]] bool keepsHistory() const { return m_stack != nullptr; }

    // A recording of the change about to be made, named as the Edit menu shows it.
    [[nodiscard]] UndoRecording record(const QString& name);

    [[nodiscard]] bool canUndo() const { return m_stack && m_stack->nextUndo(); }
    [[nodiscard]] bool canRedo() const { return m_stack && m_stack->nextRedo(); }
    [[nodiscard]] QString undoText() const;
    [[nodiscard]] QString redoText() const;

    Q_INVOKABLE [[nodiscard]] Outcome undo();
    Q_INVOKABLE [[nodiscard]] Outcome redo();
    // Forgets every change, as when the library was replaced.
    void clear();

Q_SIGNALS:
    void canUndoChanged();
    void canRedoChanged();
    void undoTextChanged();
    void redoTextChanged();
    // An undo or redo changed a series that is not on show, or patients: they are to be shown.
    void seriesRestored(const Series& series);
    void patientsRestored(const QList<Patient>& patients);

private:
    friend class UndoRecording;
    enum class Direction { undo, redo };
    enum class Applied { done, stale, failed };

    void noteSeries(UndoStep& step, const Series& series) const;
    void notePatient(UndoStep& step, const QUuid& id) const;
    [[nodiscard]] bool keepFile(UndoStep& step, const QString& fileRef);
    void commit(UndoStep step);
    [[nodiscard]] bool noteWhatChanged(UndoStep& step) const;

    Outcome step(Direction direction);
    Applied apply(UndoStep& step, Direction direction);
    [[nodiscard]] bool isAsLeft(const UndoStep& step, Direction direction) const;
    // Puts the file's other version in place and keeps the one that was there; its own inverse.
    void swapFile(FileChange& file);
    void writeRecords(const UndoStep& step, Direction direction);
    void showRestored(const UndoStep& step, Direction direction);

    [[nodiscard]] std::optional<Series> storedSeries(const Series& series) const;
    [[nodiscard]] std::optional<Patient> storedPatient(const QUuid& id) const;
    [[nodiscard]] QString livePath(const QString& fileRef) const;
    // Signals what changed since the last time.
    void announce();

    LibrarySession& m_session;
    ImagesController& m_images;
    std::unique_ptr<UndoStack> m_stack;
    bool m_canUndo = false;
    bool m_canRedo = false;
    QString m_undoText = undoText();
    QString m_redoText = redoText();
};

} // namespace calipra

#pragma once

#include "Calipra/App/undo/KeptFiles.h"
#include "Calipra/App/undo/UndoStep.h"

#include <QList>

#include <optional>

namespace calipra {

// The changes that can be undone, newest last, and the undone ones that can be made again. A
// step that drops out of either takes its kept files with it, so that nothing stays behind.
class UndoStack {
public:
    // How many changes can be undone; an older one can no longer be.
    static constexpr qsizetype kDepth = 50;

    explicit UndoStack(QString keptFolder);
    // Drops every step and the folder of kept files.
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    [[nodiscard]] KeptFiles& keptFiles() { return m_kept; }
    [[nodiscard]] const UndoStep* nextUndo() const { return m_done.isEmpty() ? nullptr : &m_done.last(); }
    [[nodiscard]] const UndoStep* nextRedo() const { return m_undone.isEmpty() ? nullptr : &m_undone.last(); }

    // A new change: the undone ones can no longer be made again, and beyond the depth the oldest
    // can no longer be undone.
    void push(UndoStep step);
    [[nodiscard]] std::optional<UndoStep> takeUndo();
    [[nodiscard]] std::optional<UndoStep> takeRedo();
    // An undone step, to be made again by redo.
    void pushUndone(UndoStep step) { m_undone.append(std::move(step)); }
    // A step made again, to be undone once more.
    void pushRedone(UndoStep step) { m_done.append(std::move(step)); }
    // Removes the step's kept files.
    void discard(const UndoStep& step);
    void clear();

private:
    KeptFiles m_kept;
    QList<UndoStep> m_done;
    QList<UndoStep> m_undone;
};

} // namespace calipra

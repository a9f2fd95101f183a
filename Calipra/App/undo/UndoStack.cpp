/*
 * Holds the steps in two lists used from the end, and removes the kept files of those that drop
 * out.
 */
#include "Calipra/App/undo/UndoStack.h"

namespace calipra {

UndoStack::UndoStack(QString keptFolder)
    : m_kept(std::move(keptFolder))
{
}

UndoStack::~UndoStack()
{
    clear();
}

void UndoStack::push(UndoStep step)
{
    for (const UndoStep& undone : std::as_const(m_undone))
        discard(undone);
    m_undone.clear();
    m_done.append(std::move(step));
    // With 50 steps held, a push makes 51 and the oldest goes, with its files.
    while (m_done.size() > kDepth)
        discard(m_done.takeFirst());
}

std::optional<UndoStep> UndoStack::takeUndo()
{
    // The taken step's kept files are left untouched: the caller has to push the step back or
    // discard it.
    return m_done.isEmpty() ? std::nullopt : std::optional(m_done.takeLast());
}

std::optional<UndoStep> UndoStack::takeRedo()
{
    return m_undone.isEmpty() ? std::nullopt : std::optional(m_undone.takeLast());
}

void UndoStack::discard(const UndoStep& step)
{
    for (const FileChange& file : step.files)
        KeptFiles::remove(file.keptPath);
}

void UndoStack::clear()
{
    m_done.clear();
    m_undone.clear();
    m_kept.removeAll();
}

} // namespace calipra

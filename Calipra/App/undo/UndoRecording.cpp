/*
 * Forwards what a change is about to touch to the controller, which fills in the step; without a
 * controller the notes and the commit do nothing.
 */
#include "Calipra/App/undo/UndoRecording.h"

#include "Calipra/App/undo/UndoController.h"

namespace calipra {

UndoRecording::UndoRecording(UndoController& controller, const QString& name)
    : m_controller(&controller)
{
    m_step.name = name;
}

UndoRecording::UndoRecording(UndoRecording&& other) noexcept
    : m_controller(std::exchange(other.m_controller, nullptr))
    , m_step(std::move(other.m_step))
{
}

UndoRecording::~UndoRecording()
{
    discard();
}

void UndoRecording::noteSeries(const Series& series)
{
    if (m_controller)
        m_controller->noteSeries(m_step, series);
}

void UndoRecording::notePatient(const QUuid& id)
{
    if (m_controller)
        m_controller->notePatient(m_step, id);
}

void UndoRecording::keepFile(const QString& fileRef)
{
    // One copy that fails gives up the whole recording: later notes and the commit do nothing, so
    // the change cannot be undone.
    if (m_controller && !m_controller->keepFile(m_step, fileRef))
        discard();
}

void UndoRecording::commit()
{
    // The moved-from step holds no files, so the destructor leaves the committed copies alone.
    if (m_controller)
        std::exchange(m_controller, nullptr)->commit(std::move(m_step));
}

void UndoRecording::discard()
{
    for (const FileChange& file : m_step.files)
        KeptFiles::remove(file.keptPath);
    m_step.files.clear();
    m_controller = nullptr;
}

} // namespace calipra

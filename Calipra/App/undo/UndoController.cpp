/*
 * Records changes to series, patients and photo files as steps, and undoes or redoes them. A step
 * is filled in two halves: the note methods and keepFile must run before the change, while the old
 * state is still there, and commit then reads the new state and pushes the step if anything
 * differs. Undo and redo share one path: take the step, check that everything is still as the step
 * left it, swap the files, write the records, tell the views. Without a stack, which keepHistory
 * creates, nothing is recorded and the changes are made as usual.
 */
#include "Calipra/App/undo/UndoController.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/SeriesFiles.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/images/ImagesController.h"
#include "Calipra/App/session/LibrarySession.h"

#include <QFileInfo>

#include <algorithm>

namespace calipra {
namespace {

// The state a step expects to find: undoing starts from what the change left, redoing from what
// was there before it. The counterpart below gives the state to write.
template <typename Record> const Record& from(const RecordChange<Record>& change, bool undoing)
{
    return undoing ? change.after : change.before;
}

template <typename Record> const Record& to(const RecordChange<Record>& change, bool undoing)
{
    return undoing ? change.before : change.after;
}

} // namespace

UndoController::UndoController(LibrarySession& session, ImagesController& images, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_images(images)
{
    // A restored library is another library: nothing of this one can be taken back into it.
    connect(&m_session, &LibrarySession::storeReplaced, this, &UndoController::clear);
}

UndoController::~UndoController() = default;

void UndoController::keepHistory()
{
    // A second call keeps the existing history, and a read-only session gets none.
    if (m_stack || m_session.readOnly())
        return;
    m_stack = std::make_unique<UndoStack>(LibraryLayout::undoDirectory(m_session.dataDirectory()));
    // The new stack is empty, so no step can refer to files still in the folder from an earlier
    // run.
    m_stack->keptFiles().removeAll();
}

UndoRecording UndoController::record(const QString& name)
{
    return m_stack ? UndoRecording(*this, name) : UndoRecording();
}

QString UndoController::undoText() const
{
    const UndoStep* next = m_stack ? m_stack->nextUndo() : nullptr;
    return next ? tr("Undo %1").arg(next->name) : tr("Undo");
}

QString UndoController::redoText() const
{
    const UndoStep* next = m_stack ? m_stack->nextRedo() : nullptr;
    return next ? tr("Redo %1").arg(next->name) : tr("Redo");
}

void UndoController::clear()
{
    if (!m_stack)
        return;
    m_stack->clear();
    announce();
}

// Compares the values last announced with the current ones and signals only the differences. It
// has to run after each change to the stack, or the menu texts and enabled states go out of date.
void UndoController::announce()
{
    if (replaceValue(m_canUndo, canUndo()))
        Q_EMIT canUndoChanged();
    if (replaceValue(m_canRedo, canRedo()))
        Q_EMIT canRedoChanged();
    if (replaceValue(m_undoText, undoText()))
        Q_EMIT undoTextChanged();
    if (replaceValue(m_redoText, redoText()))
        Q_EMIT redoTextChanged();
}

QString UndoController::livePath(const QString& fileRef) const
{
    return m_session.storedPhotoPath(fileRef).value_or(QString());
}

// Looked up by id among the series of the patient it names, so the stored version is found even
// when its other fields have changed.
std::optional<Series> UndoController::storedSeries(const Series& series) const
{
    const QList<Series> stored = m_session.seriesOf(series.patientID);
    const auto found
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& one) { return one.id == series.id; });
    return found != stored.cend() ? std::optional(*found) : std::nullopt;
}

std::optional<Patient> UndoController::storedPatient(const QUuid& id) const
{
    // Trashed patients are searched as well, so a patient is still found after a change that moved
    // it to or from the trash.
    QList<Patient> all = m_session.readOrReport([&] { return m_session.store().allPatients(); });
    all += m_session.readOrReport([&] { return m_session.store().trashedPatients(); });
    const auto found = std::find_if(all.cbegin(), all.cend(), [&](const Patient& patient) { return patient.id == id; });
    return found != all.cend() ? std::optional(*found) : std::nullopt;
}

void UndoController::noteSeries(UndoStep& step, const Series& series) const
{
    if (const std::optional<Series> stored = storedSeries(series)) {
        // Both sides start as the state before the change; noteWhatChanged replaces the second one
        // later.
        step.series.append({*stored, *stored});
        // The first series noted stays the place of the step, also if its record turns out
        // unchanged and is dropped, so that showRestored still knows which series to redraw.
        step.place = step.place.value_or(*stored);
    }
}

void UndoController::notePatient(UndoStep& step, const QUuid& id) const
{
    if (const std::optional<Patient> stored = storedPatient(id))
        step.patients.append({*stored, *stored});
}

bool UndoController::keepFile(UndoStep& step, const QString& fileRef)
{
    const QString path = livePath(fileRef);
    if (path.isEmpty())
        return false;
    // An empty fingerprint means that there is no file yet. The entry is still noted, without a
    // copy, so that undoing can take away the file the change is about to create.
    FileChange file{fileRef, KeptFiles::fingerprint(path), {}, {}};
    if (!file.before.isEmpty()) {
        try {
            file.keptPath = m_stack->keptFiles().copy(path);
        } catch (const std::exception&) {
            // Without a copy the change can't be undone; it is made all the same, as without history.
            return false;
        }
    }
    step.files.append(file);
    return true;
}

// The records as stored after the change, and the files it wrote: those new in its series.
bool UndoController::noteWhatChanged(UndoStep& step) const
{
    QStringList before;
    QStringList after;
    for (RecordChange<Series>& change : step.series) {
        const std::optional<Series> stored = storedSeries(change.before);
        // A series gone cannot be brought back by this step.
        if (!stored)
            return false;
        change.after = *stored;
        before += SeriesFiles::fileRefs(change.before);
        after += SeriesFiles::fileRefs(change.after);
    }
    for (RecordChange<Patient>& change : step.patients) {
        const std::optional<Patient> stored = storedPatient(change.before.id);
        if (!stored)
            return false;
        change.after = *stored;
    }
    // A file that only the changed series names was created by the change: with [a] before and [a,
    // b] after, b is added. Its empty fingerprint and kept path say that nothing was there before.
    for (const QString& fileRef : std::as_const(after)) {
        const bool noted = std::any_of(step.files.cbegin(), step.files.cend(),
                                       [&](const FileChange& file) { return file.fileRef == fileRef; });
        if (!before.contains(fileRef) && !noted)
            step.files.append(FileChange{fileRef, {}, {}, {}});
    }
    // Read only now, when the list also holds the new files and the change has been written.
    for (FileChange& file : step.files)
        file.after = KeptFiles::fingerprint(livePath(file.fileRef));
    // Unchanged entries go, so that later edits to records this change never touched cannot make
    // the step stale.
    step.series.removeIf([](const RecordChange<Series>& change) { return change.before == change.after; });
    step.patients.removeIf([](const RecordChange<Patient>& change) { return change.before == change.after; });
    step.files.removeIf([](const FileChange& file) {
        if (file.before != file.after)
            return false;
        // The entry is about to be dropped, and with it the only path to its copy.
        KeptFiles::remove(file.keptPath);
        return true;
    });
    return !step.series.isEmpty() || !step.patients.isEmpty() || !step.files.isEmpty();
}

void UndoController::commit(UndoStep step)
{
    // A step that is not pushed still owns the copies made by keepFile, so they are removed here.
    if (!m_stack || !noteWhatChanged(step)) {
        for (const FileChange& file : step.files)
            KeptFiles::remove(file.keptPath);
        return;
    }
    m_stack->push(std::move(step));
    announce();
}

Outcome UndoController::undo()
{
    return step(Direction::undo);
}

Outcome UndoController::redo()
{
    return step(Direction::redo);
}

// Takes the step off its stack first, so each outcome must decide where it goes: to the other side
// when done, back to its own side when it failed, nowhere when it is stale. A refused change
// returns before the step is taken and leaves the history as it was.
Outcome UndoController::step(Direction direction)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    if (!m_stack)
        return Outcome::refused();
    const bool undoing = direction == Direction::undo;
    std::optional<UndoStep> next = undoing ? m_stack->takeUndo() : m_stack->takeRedo();
    if (!next)
        return Outcome::refused();
    const Applied applied = apply(*next, direction);
    Outcome outcome = Outcome::done();
    if (applied == Applied::done) {
        undoing ? m_stack->pushUndone(std::move(*next)) : m_stack->pushRedone(std::move(*next));
    } else if (applied == Applied::failed) {
        // Nothing changed: it can be tried again.
        outcome = m_session.lastOutcome();
        // The calls are crossed on purpose: a step that was redone is one that can be undone, so
        // pushRedone puts a failed undo back where it came from.
        undoing ? m_stack->pushRedone(std::move(*next)) : m_stack->pushUndone(std::move(*next));
    } else {
        m_stack->discard(*next);
        outcome = m_session.report(
            Outcome::refused((undoing ? tr("Couldn't undo %1: what it changed has been changed since.")
                                      : tr("Couldn't redo %1: what it changed has been changed since."))
                                 .arg(next->name)));
    }
    announce();
    return outcome;
}

bool UndoController::isAsLeft(const UndoStep& step, Direction direction) const
{
    const bool undoing = direction == Direction::undo;
    for (const RecordChange<Series>& change : step.series) {
        // A series that is gone gives an empty optional, which equals no record, so a deletion
        // counts as a change too.
        if (storedSeries(change.before) != from(change, undoing))
            return false;
    }
    for (const RecordChange<Patient>& change : step.patients) {
        if (storedPatient(change.before.id) != from(change, undoing))
            return false;
    }
    return std::all_of(step.files.cbegin(), step.files.cend(), [&](const FileChange& file) {
        return KeptFiles::fingerprint(livePath(file.fileRef)) == (undoing ? file.after : file.before);
    });
}

// Exchanges the live file with the kept one, so a second call reverses the first. With v1 kept and
// v2 live, v1 goes live and v2 is kept. For a file the change created nothing is kept: undoing
// moves it aside and leaves its place empty, and redoing moves it back.
void UndoController::swapFile(FileChange& file)
{
    const QString live = livePath(file.fileRef);
    const QString other = file.keptPath;
    // The live file must leave first, because putBack needs a free path.
    const QString aside = QFileInfo::exists(live) ? m_stack->keptFiles().take(live) : QString();
    if (!other.isEmpty()) {
        try {
            KeptFiles::putBack(other, live);
        } catch (const std::exception&) {
            // Puts the live file back before passing the error on; keptPath is not yet reassigned,
            // so the entry still describes what is on disk.
            if (!aside.isEmpty())
                KeptFiles::putBack(aside, live);
            throw;
        }
    }
    file.keptPath = aside;
}

void UndoController::writeRecords(const UndoStep& step, Direction direction)
{
    const bool undoing = direction == Direction::undo;
    // Records are saved one after another, so a failure can leave the earlier ones written; apply
    // then writes the step the other way.
    for (const RecordChange<Series>& change : step.series)
        m_session.store().save(to(change, undoing));
    for (const RecordChange<Patient>& change : step.patients)
        m_session.store().save(to(change, undoing));
}

// Files first, so that no record ever names a file that is not there; a failure puts back
// whatever was done and changes nothing.
UndoController::Applied UndoController::apply(UndoStep& step, Direction direction)
{
    if (!isAsLeft(step, direction))
        return Applied::stale;
    const QString failure = direction == Direction::undo ? tr("Couldn't undo %1.").arg(step.name)
                                                         : tr("Couldn't redo %1.").arg(step.name);
    // Counts completed swaps only: if the third of three files fails, this is 2 and swapBack
    // reverses indexes 1 and 0. The failed file has already been handled by swapFile.
    qsizetype swapped = 0;
    const Outcome filesSwapped = m_session.writeOrAlert(failure, [&] {
        for (FileChange& file : step.files) {
            swapFile(file);
            ++swapped;
        }
    });
    const auto swapBack = [&] {
        for (qsizetype index = swapped - 1; index >= 0; --index) {
            try {
                swapFile(step.files[index]);
            } catch (const std::exception&) {
                // The version kept stays in the folder of kept files until the window closes.
            }
        }
    };
    if (!filesSwapped) {
        swapBack();
        return Applied::failed;
    }
    if (!m_session.writeOrAlert(failure, [&] { writeRecords(step, direction); })) {
        try {
            // Writes all records of the step back, also those never reached, which still hold
            // these values.
            writeRecords(step, direction == Direction::undo ? Direction::redo : Direction::undo);
        } catch (const std::exception&) {
            // The store failed twice; the files at least stay as the records were.
        }
        swapBack();
        return Applied::failed;
    }
    showRestored(step, direction);
    return Applied::done;
}

void UndoController::showRestored(const UndoStep& step, Direction direction)
{
    const bool undoing = direction == Direction::undo;
    // Thumbnails go before any view is told, so that none is redrawn from the picture of the other
    // version.
    for (const FileChange& file : step.files)
        m_images.dropThumbnails(file.fileRef);
    for (const RecordChange<Series>& change : step.series) {
        const Series& restored = to(change, undoing);
        // Only the series on show is published to the session; another one is announced by signal,
        // so the session's current series is not replaced here.
        if (m_session.series() && m_session.series()->id == restored.id)
            m_session.publishSeries(restored);
        else
            Q_EMIT seriesRestored(restored);
    }
    // Files rewritten in place under unchanged records: the views draw them again.
    if (step.series.isEmpty() && step.place) {
        if (m_session.series() && m_session.series()->id == step.place->id)
            m_session.redrawSeries();
        else
            Q_EMIT seriesRestored(*step.place);
    }
    // Patients are gathered so that listeners get one signal for the whole step.
    QList<Patient> patients;
    for (const RecordChange<Patient>& change : step.patients)
        patients.append(to(change, undoing));
    if (!patients.isEmpty())
        Q_EMIT patientsRestored(patients);
}

} // namespace calipra

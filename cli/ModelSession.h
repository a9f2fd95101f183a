#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/App/ScriptedPrompter.h"
#include "CalipraKit/Store/LibraryLock.h"

#include <QString>

#include <optional>

// The application model on the library named by CALIPRA_DATA_DIR and the settings file named by
// CALIPRA_SETTINGS (the user's own when unset), with a prompter that answers from the command
// line. Commands find records by what the user typed: codes and names, never raw SQL.
//
// A session that changes the library holds its lock for the whole run, so that commands and the
// window never change it at once: it waits a while for the lock (CALIPRA_LOCK_WAIT_SECONDS, 10 by
// default) and throws std::runtime_error naming the holder when it stays taken. A reading session
// takes no lock and opens the library read-only, so it works beside the window. A library that
// cannot be opened or read throws too, with the reason; one whose folder is missing reads as
// empty, and only a changing session creates the folder.
class ModelSession {
public:
    enum class Use { read, change };

    explicit ModelSession(Use use = Use::read);
    // A session for work on the patient with that code, which lists and reads no other patient.
    ModelSession(Use use, const QString& patientCode);
    // A reading session whose model lists no patient, for a command that reads them from the store
    // itself.
    enum class Listing { none };
    explicit ModelSession(Listing listing);

    [[nodiscard]] calipra::AppModel& model() { return m_model; }
    [[nodiscard]] calipra::ScriptedPrompter& prompter() { return m_prompter; }

    // The oldest live patient of the active clinic with the code; none after an error message.
    [[nodiscard]] std::optional<calipra::Patient> livePatient(const QString& code) const;
    // The same among the active clinic's trash.
    [[nodiscard]] std::optional<calipra::Patient> trashedPatient(const QString& code) const;
    // The oldest clinic with exactly that name; none after an error message.
    [[nodiscard]] std::optional<calipra::Clinic> clinic(const QString& name) const;
    // Makes the patient the selected one, as a click in the list does.
    [[nodiscard]] std::optional<calipra::Patient> selectPatient(const QString& code);
    // Selects the patient and shows its series at the stage, which must be one of its stages;
    // false after an error message.
    [[nodiscard]] bool selectSeries(const QString& code, const QString& stage);
    // Selects the patient and checks that the stage is one of its stages, without showing it;
    // false after an error message.
    [[nodiscard]] bool selectPatientWithStage(const QString& code, const QString& stage);

    // Prints the outcome's message, a summary of work done on stdout and a refusal or failure on
    // stderr, and returns the exit code of its status. A refusal or failure the window passes over
    // in silence is told with `whenSilent`, as a script needs to hear of it.
    [[nodiscard]] static int finish(const calipra::Outcome& outcome, const QString& whenSilent = {});
    // The same for what the model's latest operation came to, for those that end later.
    [[nodiscard]] int finish() const { return finish(m_model.session().lastOutcome()); }
    // For an operation that ran to its end with a summary (a sort, a folder import, a batch):
    // prints the summary on stdout whatever came of it and returns the exit code of its status.
    [[nodiscard]] int finishWithSummary() const;

    // The command's exit code, unless a read of the library failed while it ran: then that is said
    // and the run failed, since what it printed may leave out what could not be read.
    [[nodiscard]] static int exitCodeAfterReads(int commandExitCode);

    // The library folder the commands work on.
    [[nodiscard]] static QString dataDirectory();
    // Takes the library's lock as a session for that use does (see above) and returns the access
    // the session has.
    [[nodiscard]] static calipra::LibraryAccess takeLock(calipra::LibraryLock& lock, Use use);

private:
    ModelSession(Use use, const std::optional<QString>& patientCode);

    calipra::LibraryLock m_lock;
    calipra::ScriptedPrompter m_prompter;
    calipra::AppModel m_model;
};

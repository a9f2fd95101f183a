/*
 * Opens the library for one command, finds the records the user named and turns outcomes into
 * messages and exit codes. A changing session takes the lock before its model is built and holds
 * it until the model is gone. The lookups print their own error and return nothing, so a caller
 * only has to stop. Failed reads arrive by signal and are kept for the whole process, where
 * exitCodeAfterReads looks once the command has run.
 */
#include "ModelSession.h"

#include "CliOutput.h"

#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Files/FileAccess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

using namespace calipra;

namespace {

// Takes the first match in list order, comparing codes exactly. `where` ends the error message, as
// in "no patient with code 'P7' in the active clinic".
std::optional<Patient> patientWithCode(const QList<Patient>& patients, const QString& code, const char* where)
{
    const auto found = std::find_if(patients.cbegin(), patients.cend(),
                                    [&](const Patient& patient) { return patient.code == code; });
    if (found != patients.cend())
        return *found;
    failure(QStringLiteral("no patient with code '%1' %2").arg(code, QLatin1String(where)));
    return std::nullopt;
}

// How long a changing command waits for the window or another command to let go of the library.
std::chrono::milliseconds lockWait()
{
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("CALIPRA_LOCK_WAIT_SECONDS", &valid);
    // Unset, "abc" and "-5" all give 10 seconds; "0" is accepted and means no waiting.
    return std::chrono::seconds(valid && seconds >= 0 ? seconds : 10);
}

// Why a read failed in this run; empty while none did.
QString& readFailure()
{
    // Kept outside the session because the static exitCodeAfterReads has no session to ask.
    static QString reason;
    return reason;
}

} // namespace

int ModelSession::exitCodeAfterReads(int commandExitCode)
{
    // A command that already failed keeps its own code: 2 stays 2, and only 0 becomes 1.
    if (readFailure().isEmpty())
        return commandExitCode;
    failure(readFailure());
    return commandExitCode == ExitOk ? ExitFailure : commandExitCode;
}

QString ModelSession::dataDirectory()
{
    // A variable set to nothing counts as unset.
    const QString named = qEnvironmentVariable("CALIPRA_DATA_DIR");
    return named.isEmpty() ? LibraryLayout::defaultDataDirectory() : named;
}

LibraryAccess ModelSession::takeLock(LibraryLock& lock, Use use)
{
    // A reader never keeps the window, or a writer, from the library: it changes nothing.
    if (use == Use::read)
        return LibraryAccess::readOnly(QStringLiteral("This command only reads the library."));
    // The lock file lies in the data folder, which a first command on a new library creates.
    FileAccess::createPrivateFolder(dataDirectory());
    // This runs while the model's constructor arguments are evaluated, so a throw here leaves the
    // library unopened.
    if (!lock.tryLock(lockWait()))
        throw std::runtime_error(lock.failureReason().toStdString());
    return LibraryAccess::readWrite();
}

ModelSession::ModelSession(Use use)
    : ModelSession(use, std::optional<QString>())
{
}

// The explicit optional picks the private constructor; a bare QString would match this one again
// and delegate to itself.
ModelSession::ModelSession(Use use, const QString& patientCode)
    : ModelSession(use, std::optional(patientCode))
{
}

// Every patient has a code, so the empty one lists none.
ModelSession::ModelSession(Listing /*listing*/)
    : ModelSession(Use::read, std::optional(QString()))
{
}

// Members are built in the order of their declaration: the lock and prompter must precede the
// model, which takes the prompter's address and needs the lock held. Destruction runs backwards,
// so the model goes before the lock is released.
ModelSession::ModelSession(Use use, const std::optional<QString>& patientCode)
    : m_lock(dataDirectory())
    , m_model(dataDirectory(), qEnvironmentVariable("CALIPRA_SETTINGS"), &m_prompter, takeLock(m_lock, use),
              patientCode)
{
    QObject::connect(&m_model.session(), &LibrarySession::readFailed, [](const QString& reason) {
        // Only the first reason is kept; later failures do not replace it.
        if (readFailure().isEmpty())
            readFailure() = reason;
    });
}

std::optional<Patient> ModelSession::livePatient(const QString& code) const
{
    return patientWithCode(m_model.patients().listed(), code, "in the active clinic");
}

std::optional<Patient> ModelSession::trashedPatient(const QString& code) const
{
    return patientWithCode(m_model.trash().trashedPatients(), code, "in the active clinic's trash");
}

std::optional<Clinic> ModelSession::clinic(const QString& name) const
{
    const QList<Clinic>& clinics = m_model.clinics().clinics();
    const auto found
        = std::find_if(clinics.cbegin(), clinics.cend(), [&](const Clinic& clinic) { return clinic.name == name; });
    if (found != clinics.cend())
        return *found;
    failure(QStringLiteral("no clinic named '%1'").arg(name));
    return std::nullopt;
}

std::optional<Patient> ModelSession::selectPatient(const QString& code)
{
    const std::optional<Patient> patient = livePatient(code);
    // The click goes by id, as the code has already been resolved to one record.
    if (patient)
        m_model.patients().clickPatient(patient->id);
    return patient;
}

bool ModelSession::selectPatientWithStage(const QString& code, const QString& stage)
{
    if (!selectPatient(code))
        return false;
    // The stages are asked for after the selection because they are the selected patient's. When
    // the stage is missing, the patient stays selected.
    if (m_model.stages().availableStages().contains(SeriesStage{stage}))
        return true;
    failure(QStringLiteral("patient '%1' has no stage '%2'").arg(code, stage));
    return false;
}

bool ModelSession::selectSeries(const QString& code, const QString& stage)
{
    if (!selectPatientWithStage(code, stage))
        return false;
    // Reached only for a stage the patient has, so a mistyped one leaves the shown stage alone.
    m_model.session().setStage(SeriesStage{stage});
    return true;
}

int ModelSession::finish(const Outcome& outcome, const QString& whenSilent)
{
    // Applies only to a refusal or failure without a message; a silent success prints nothing and
    // returns 0.
    if (!outcome.succeeded() && outcome.message().isEmpty() && !whenSilent.isEmpty())
        return failure(whenSilent);
    if (!outcome.message().isEmpty())
        std::fprintf(outcome.succeeded() ? stdout : stderr, "%s\n", qPrintable(outcome.message()));
    return exitCode(outcome.status());
}

int ModelSession::finishWithSummary() const
{
    std::printf("%s\n", qPrintable(m_model.session().lastOutcome().message()));
    return exitCode(m_model.session().lastOutcome().status());
}

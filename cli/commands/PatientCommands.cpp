/*
 * Carries out the `patients` actions and `progress` on the library and prints tab-separated lines
 * or JSON. runPatients picks a handler by the first word, and each handler checks its arguments
 * before it opens a ModelSession, so a usage error opens no session. Handlers that are given the
 * codes of existing patients look them up first and call a controller only when the lookup
 * succeeds. The controller's Outcome then goes through ModelSession::finish, which gives the exit
 * code.
 */
#include "commands/PatientCommands.h"

#include "CliOutput.h"
#include "ModelSession.h"

#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Records/CalendarDate.h"
#include "CalipraKit/Records/Uuid.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

using namespace calipra;

namespace {

int usage()
{
    return usageError("patients");
}

// Every code must name a listed patient before anything changes.
std::optional<QList<QUuid>> liveIDs(const ModelSession& session, const QStringList& codes)
{
    // Keeps the order of the codes and drops no repeats: a code given twice yields its id twice.
    QList<QUuid> ids;
    for (const QString& code : codes) {
        const std::optional<Patient> patient = session.livePatient(code);
        if (!patient)
            return std::nullopt;
        ids.append(patient->id);
    }
    return ids;
}

// Printed as the rows are read, so that a long list is never held whole.
int listPatients(const QStringList& options)
{
    const bool json = options.contains(QLatin1String("--json"));
    const bool trash = options.contains(QLatin1String("--trash"));
    // Each flag found adds one to the expected count, so an unknown word or a repeated flag fails:
    // `--json --json` has size 2 where 1 is expected.
    if (options.size() != static_cast<qsizetype>(json) + static_cast<qsizetype>(trash))
        return usage();
    ModelSession session(ModelSession::Listing::none);
    LibrarySession& library = session.model().session();
    const LibraryStore::PatientState state
        = trash ? LibraryStore::PatientState::trashed : LibraryStore::PatientState::live;
    if (json) {
        QJsonArray listed;
        // The read's own result is dropped and ExitOk returned either way; main of the library
        // program passes that code through ModelSession::exitCodeAfterReads.
        static_cast<void>(library.readOrReport([&] {
            library.store().forEachPatient(state, [&](const Patient& patient) {
                // The store is asked by state alone, so the patients of other clinics have to be
                // left out here.
                if (library.belongsToActiveClinic(patient))
                    listed.append(QJsonObject::fromVariantMap(RecordVariants::patient(patient)));
            });
            return true;
        }));
        printJson(listed);
        return ExitOk;
    }
    static_cast<void>(library.readOrReport([&] {
        // The text form needs only the code, name and group, so it walks PatientLine rows instead
        // of whole Patient records. A missing name prints as an empty column, which keeps three
        // columns on every line.
        library.store().forEachPatientLine(state, [&](const LibraryStore::PatientLine& patient) {
            if (library.belongsToActiveClinic(patient.clinicID))
                std::printf("%s\t%s\t%s\n", qPrintable(patient.code),
                            qPrintable(patient.displayName.value_or(QString())), qPrintable(patient.group));
        });
        return true;
    }));
    return ExitOk;
}

int addPatient(const QStringList& arguments)
{
    if (arguments.size() > 1)
        return usage();
    ModelSession session(ModelSession::Use::change);
    const Outcome added = session.model().patients().addPatient(arguments.value(0));
    // The Outcome does not carry the new patient, so its code is read back from the selection, and
    // only after a successful add; otherwise the code of some other selected patient could be
    // printed.
    if (const std::optional<Patient> patient = session.model().patients().selectedPatient(); added && patient)
        std::printf("%s\n", qPrintable(patient->code));
    return ModelSession::finish(added);
}

// The fields `patients edit` changes; the others keep their stored values.
struct PatientEdit {
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> notes;
    // Has two levels: an empty outer optional means the option was not given, a set outer with an
    // empty inner means the date is to be cleared, and both set carry a new date.
    std::optional<std::optional<Timestamp>> dateOfBirth;
};

// None after a message when the options do not read.
std::optional<PatientEdit> parseEdit(const QStringList& options)
{
    PatientEdit edit;
    for (qsizetype index = 0; index < options.size(); ++index) {
        const QString& option = options[index];
        // Takes no value, so it is handled before the check that another word follows.
        if (option == QLatin1String("--no-dob")) {
            // Sets the outer optional and leaves the inner one empty. Assigning std::nullopt would
            // reset the outer one, which reads as "not given" and keeps the old date.
            edit.dateOfBirth.emplace(std::nullopt);
            continue;
        }
        if (index + 1 >= options.size()) {
            usage();
            return std::nullopt;
        }
        // Steps over the value, whatever it looks like: `--notes --dob` sets the notes to "--dob".
        // When an option is repeated, the last value wins.
        const QString value = options[++index];
        if (option == QLatin1String("--code")) {
            edit.code = value;
        } else if (option == QLatin1String("--name")) {
            edit.name = value;
        } else if (option == QLatin1String("--notes")) {
            edit.notes = value;
        } else if (option == QLatin1String("--dob")) {
            const QDate date = QDate::fromString(value, Qt::ISODate);
            // Catches days that do not exist, such as 2023-02-30, as well as text in another form.
            if (!date.isValid()) {
                failure(QStringLiteral("'%1' is not a date of the form YYYY-MM-DD").arg(value));
                return std::nullopt;
            }
            edit.dateOfBirth.emplace(CalendarDate::midnightUtc(date));
        } else {
            usage();
            return std::nullopt;
        }
    }
    return edit;
}

int editPatient(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return usage();
    // Parsed before the session opens. When this is none, parseEdit has already printed the
    // reason.
    const std::optional<PatientEdit> edit = parseEdit(arguments.mid(1));
    if (!edit)
        return ExitFailure;
    ModelSession session(ModelSession::Use::change);
    const std::optional<Patient> patient = session.livePatient(arguments[0]);
    if (!patient)
        return ExitFailure;
    // updatePatient takes all the fields at once, so those not given are filled in from the stored
    // record. For the date, value_or unwraps only the outer level: --no-dob passes an empty date
    // on, while no date option passes the stored one.
    return ModelSession::finish(session.model().patients().updatePatient(
        *patient, edit->code.value_or(patient->code), edit->name.value_or(patient->displayName.value_or(QString())),
        edit->notes.value_or(patient->notes), edit->dateOfBirth.value_or(patient->dateOfBirth)));
}

int trashPatients(const QStringList& codes)
{
    if (codes.isEmpty())
        return usage();
    ModelSession session(ModelSession::Use::change);
    const std::optional<QList<QUuid>> ids = liveIDs(session, codes);
    if (!ids)
        return ExitFailure;
    Outcome outcome = Outcome::done();
    // Goes on after a failure, so one patient that cannot be trashed does not stop the rest; the
    // combined Outcome decides the exit code.
    for (const QUuid& id : *ids)
        outcome.keepFirstFailure(session.model().patients().deletePatient(id));
    return ModelSession::finish(outcome);
}

// Restore and purge differ only in the TrashController method called, so it is passed in as a
// member pointer. The code is looked up with trashedPatient, not livePatient.
int restoreOrPurge(const QStringList& arguments, Outcome (TrashController::*operation)(const QUuid&))
{
    if (arguments.size() != 1)
        return usage();
    ModelSession session(ModelSession::Use::change);
    const std::optional<Patient> patient = session.trashedPatient(arguments[0]);
    if (!patient)
        return ExitFailure;
    return ModelSession::finish((session.model().trash().*operation)(patient->id));
}

int emptyTrash(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return usage();
    ModelSession session(ModelSession::Use::change);
    return ModelSession::finish(session.model().trash().emptyTrash());
}

int groupPatients(const QStringList& arguments)
{
    // The first word is the group and the rest are codes: `group A P1 P2` puts P1 and P2 into A
    // with one assignGroup call.
    if (arguments.size() < 2)
        return usage();
    ModelSession session(ModelSession::Use::change);
    const std::optional<QList<QUuid>> ids = liveIDs(session, arguments.mid(1));
    if (!ids)
        return ExitFailure;
    return ModelSession::finish(session.model().patients().assignGroup(arguments[0], *ids));
}

} // namespace

int runPatients(const QStringList& arguments)
{
    // Without arguments value(0) is an empty string and mid(1) an empty list, so a bare `patients`
    // matches no action and ends in the usage message.
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("list"))
        return listPatients(rest);
    if (action == QLatin1String("add"))
        return addPatient(rest);
    if (action == QLatin1String("edit"))
        return editPatient(rest);
    if (action == QLatin1String("trash"))
        return trashPatients(rest);
    if (action == QLatin1String("restore"))
        return restoreOrPurge(rest, &TrashController::restorePatient);
    if (action == QLatin1String("purge"))
        return restoreOrPurge(rest, &TrashController::permanentlyDelete);
    if (action == QLatin1String("empty-trash"))
        return emptyTrash(rest);
    if (action == QLatin1String("group"))
        return groupPatients(rest);
    return usage();
}

int runProgress(const QStringList& arguments)
{
    // True only when `--json` is the sole argument; any other non-empty list is a usage error.
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!arguments.isEmpty() && !json)
        return usageError("progress");
    ModelSession session;
    QJsonArray entries;
    for (const Patient& patient : session.model().patients().listed()) {
        const PatientProgress progress = session.model().patients().patientProgress().value(patient.id);
        if (!json) {
            // The total is the number of photo slots, cast because size() is wider than %d
            // expects. The last column is left empty for an unfinished patient.
            std::printf("%s\t%d/%d\t%s\n", qPrintable(patient.code), progress.filled,
                        static_cast<int>(ABOSlots::photoSlots().size()), progress.complete ? "complete" : "");
            continue;
        }
        entries.append(QJsonObject{{"id", uuidText(patient.id)},
                                   {"code", patient.code},
                                   {"filled", progress.filled},
                                   {"complete", progress.complete}});
    }
    if (json)
        printJson(entries);
    return ExitOk;
}

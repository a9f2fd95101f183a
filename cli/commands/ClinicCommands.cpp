/*
 * Lists, adds, renames, chooses and deletes clinics and sets the active clinic's logo, all through
 * a ModelSession. runClinics settles the action and the argument count before it opens a session,
 * so a usage error never gets as far as opening one. The helpers return an exit code, mostly by
 * handing the model's outcome to ModelSession::finish.
 */
#include "commands/ClinicCommands.h"

#include "CliOutput.h"
#include "ModelSession.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

using namespace calipra;

namespace {

// Text lines are printed as the loop goes, while JSON entries are collected and printed as one
// array, so an empty list still gives valid JSON.
int listClinics(ModelSession& session, bool json)
{
    QJsonArray listing;
    for (const Clinic& clinic : session.model().clinics().clinics()) {
        const bool active = clinic.id == session.model().session().activeClinicID();
        if (json)
            listing.append(QJsonObject{{"name", clinic.name}, {"active", active}});
        else
            std::printf("%s %s\n", active ? "*" : " ", qPrintable(clinic.name));
    }
    if (json)
        printJson(listing);
    return ExitOk;
}

int addClinic(ModelSession& session, const QString& name)
{
    // Trimming is only for the test, so "   " is refused, but an accepted name goes to the model
    // with its spaces.
    if (name.trimmed().isEmpty())
        return failure(QStringLiteral("a clinic needs a name"));
    return ModelSession::finish(session.model().clinics().addClinic(name));
}

// The name is the new one; the clinic it applies to is whichever is active.
int renameClinic(ModelSession& session, const QString& name)
{
    if (name.trimmed().isEmpty())
        return failure(QStringLiteral("a clinic needs a name"));
    return ModelSession::finish(session.model().clinics().renameActiveClinic(name));
}

int useClinic(ModelSession& session, const QString& name)
{
    const std::optional<Clinic> clinic = session.clinic(name);
    if (!clinic)
        return ExitFailure;
    session.model().clinics().setActiveClinic(clinic->id);
    return ExitOk;
}

int deleteClinic(ModelSession& session, const QString& name)
{
    const std::optional<Clinic> clinic = session.clinic(name);
    if (!clinic)
        return ExitFailure;
    return ModelSession::finish(session.model().clinics().deleteClinic(clinic->id));
}

int setLogo(ModelSession& session, const QString& file)
{
    // The flag shares the place of the file name, so a file called exactly "--remove" has to be
    // given with a path, as in "./--remove".
    if (file == QLatin1String("--remove"))
        return ModelSession::finish(session.model().clinics().removeClinicLogo());
    // pickClinicLogo takes no path and asks the prompter for a file, so the answer must be in
    // place before the call.
    session.prompter().setOpenFileAnswer(file);
    session.model().clinics().pickClinicLogo();
    // The result of the pick is read back from the session, with a text about the file as the
    // fallback message.
    return ModelSession::finish(session.model().session().lastOutcome(),
                                QStringLiteral("'%1' is not a readable image").arg(file));
}

} // namespace

int runClinics(const QStringList& arguments)
{
    const QString action = arguments.value(0);
    if (action == QLatin1String("list")) {
        // True only for exactly "list --json"; any other second argument leaves it false and fails
        // the size test below.
        const bool json = arguments.size() == 2 && arguments[1] == QLatin1String("--json");
        if (arguments.size() != 1 && !json)
            return usageError("clinics");
        ModelSession session;
        return listClinics(session, json);
    }
    // Each remaining action takes one operand, so a name with spaces must be quoted: add North
    // Side has three arguments and is refused.
    if (arguments.size() != 2)
        return usageError("clinics");
    // Every helper that can be chosen here has this signature, which lets the session be opened in
    // one place once the action is known.
    int (*run)(ModelSession&, const QString&) = nullptr;
    if (action == QLatin1String("add"))
        run = addClinic;
    else if (action == QLatin1String("rename"))
        run = renameClinic;
    else if (action == QLatin1String("use"))
        run = useClinic;
    else if (action == QLatin1String("delete"))
        run = deleteClinic;
    else if (action == QLatin1String("logo"))
        run = setLogo;
    else
        return usageError("clinics");
    // Choosing the active clinic changes only the settings, so it works beside the window.
    ModelSession session(run == useClinic ? ModelSession::Use::read : ModelSession::Use::change);
    return run(session, arguments[1]);
}

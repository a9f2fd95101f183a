#include "commands/ClinicCommands.h"

#include "CliOutput.h"
#include "ModelSession.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

using namespace calipra;

namespace {

int listClinics(ModelSession& session, bool json)
{
    QJsonArray listing;
    for (const Clinic& clinic : session.model().clinics()) {
        const bool active = clinic.id == session.model().activeClinicID();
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
    if (!session.model().addClinic(name))
        return failure(QStringLiteral("a clinic needs a name"));
    return session.finish();
}

int renameClinic(ModelSession& session, const QString& name)
{
    if (name.trimmed().isEmpty())
        return failure(QStringLiteral("a clinic needs a name"));
    session.model().renameActiveClinic(name);
    return session.finish();
}

int onNamedClinic(ModelSession& session, const QString& name, void (AppModel::*operation)(const QUuid&))
{
    const std::optional<Clinic> clinic = session.clinic(name);
    if (!clinic)
        return ExitFailure;
    (session.model().*operation)(clinic->id);
    return session.finish();
}

int useClinic(ModelSession& session, const QString& name)
{
    return onNamedClinic(session, name, &AppModel::setActiveClinic);
}

int deleteClinic(ModelSession& session, const QString& name)
{
    return onNamedClinic(session, name, &AppModel::deleteClinic);
}

int setLogo(ModelSession& session, const QString& file)
{
    if (file == QLatin1String("--remove")) {
        session.model().removeClinicLogo();
        return session.finish();
    }
    // The model keeps quiet about a file that is no image; a script needs to hear of it.
    bool written = false;
    QObject::connect(&session.model(), &AppModel::clinicLogoChanged, [&written] { written = true; });
    session.prompter().setOpenFileAnswer(file);
    session.model().pickClinicLogo();
    if (!written)
        return failure(QStringLiteral("'%1' is not a readable image").arg(file));
    return session.finish();
}

} // namespace

int runClinics(const QStringList& arguments)
{
    const QString action = arguments.value(0);
    if (action == QLatin1String("list")) {
        const bool json = arguments.size() == 2 && arguments[1] == QLatin1String("--json");
        if (arguments.size() != 1 && !json)
            return usageError("clinics");
        ModelSession session;
        return listClinics(session, json);
    }
    if (arguments.size() != 2)
        return usageError("clinics");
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

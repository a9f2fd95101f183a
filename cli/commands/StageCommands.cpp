/*
 * Lists, adds, renames and deletes the stages of one patient. The action and its word count are
 * checked together before a session opens, so the later branches can index the arguments directly.
 * `list` opens the session for reading and the others for change; the patient, and for rename and
 * delete the stage too, must be selected before the stage controller is used.
 */
#include "commands/StageCommands.h"

#include "CliOutput.h"
#include "ModelSession.h"

#include <QJsonArray>

#include <cstdio>

using namespace calipra;

int runStages(const QStringList& arguments)
{
    const QString action = arguments.value(0);
    const qsizetype count = arguments.size();
    // `--json` counts only as the third word of `list`; `list P1 x` matches no form and ends in
    // the usage message.
    const bool json = count == 3 && action == QLatin1String("list") && arguments[2] == QLatin1String("--json");
    const bool known = (count == 2 && (action == QLatin1String("list") || action == QLatin1String("add"))) || json
                       || (count == 3 && action == QLatin1String("delete"))
                       || (count == 4 && action == QLatin1String("rename"));
    if (!known)
        return usageError("stages");
    const QString& code = arguments[1];
    ModelSession session(action == QLatin1String("list") ? ModelSession::Use::read : ModelSession::Use::change, code);
    if (action == QLatin1String("list")) {
        if (!session.selectPatient(code))
            return ExitFailure;
        QJsonArray stages;
        for (const SeriesStage& stage : session.model().stages().availableStages()) {
            if (json)
                stages.append(stage.rawValue);
            else
                std::printf("%s\n", qPrintable(stage.rawValue));
        }
        if (json)
            printJson(stages);
        return ExitOk;
    }
    if (action == QLatin1String("add")) {
        if (!session.selectPatient(code))
            return ExitFailure;
        const Outcome added = session.model().stages().addStage();
        // The Outcome carries no name, so the new stage is read from the session's current one.
        if (added)
            std::printf("%s\n", qPrintable(session.model().session().stage().rawValue));
        return ModelSession::finish(added);
    }
    if (!session.selectPatientWithStage(code, arguments[2]))
        return ExitFailure;
    return ModelSession::finish(action == QLatin1String("rename")
                                    ? session.model().stages().renameStage(arguments[2], arguments[3])
                                    : session.model().stages().deleteStage(arguments[2]));
}

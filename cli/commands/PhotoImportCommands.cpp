/*
 * Brings photo files into the library: one file into a named slot, several files sorted into one
 * series, or a whole folder. The first two select the patient's series before they call the import
 * controller, while the folder import opens its session without a patient code. The sorted and
 * folder imports end with a summary once they have run.
 */
#include "commands/PhotoImportCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"
#include "ProgressReport.h"

using namespace calipra;

int runImport(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString slotName;
    QString stage = SeriesStage::t0().rawValue;
    // The slot has no default: without --slot the name stays empty and the command ends in the
    // usage message.
    if (!takeOption(rest, QStringLiteral("--slot"), slotName) || !takeOption(rest, QStringLiteral("--stage"), stage)
        || rest.size() != 2 || slotName.isEmpty())
        return usageError("import");
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(slotName);
    if (!slot)
        return failure(QStringLiteral("no slot named '%1' (see calipra-cli slots)").arg(slotName));
    ModelSession session(ModelSession::Use::change, rest[0]);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    return ModelSession::finish(session.model().imports().importImage(rest[1], *slot));
}

int runAutoSort(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = SeriesStage::t0().rawValue;
    if (!takeOption(rest, QStringLiteral("--stage"), stage) || rest.size() < 2)
        return usageError("autosort");
    ModelSession session(ModelSession::Use::change, rest[0]);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    return session.model().imports().autoSort(rest.mid(1)) ? session.finishWithSummary() : session.finish();
}

int runImportFolder(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("import-folder");
    ModelSession session(ModelSession::Use::change);
    AppModel& model = session.model();
    model.imports().bulkImport(arguments[0]);
    // No progress right after the call means that there is no running import to wait for, so the
    // command finishes without a summary.
    if (!model.imports().bulkProgress())
        return session.finish();
    showProgressUntilDone(model.imports(), QStringLiteral("Importing"), &ImportController::bulkProgress,
                          &ImportController::bulkProgressChanged);
    return session.finishWithSummary();
}

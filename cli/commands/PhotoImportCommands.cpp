#include "commands/PhotoImportCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"
#include "ProgressReport.h"


#include <cstdio>

using namespace calipra;

int runImport(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString slotName;
    QString stage = SeriesStage::t0().rawValue;
    if (!takeOption(rest, QStringLiteral("--slot"), slotName)
        || !takeOption(rest, QStringLiteral("--stage"), stage) || rest.size() != 2 || slotName.isEmpty())
        return usageError("import");
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(slotName);
    if (!slot)
        return failure(QStringLiteral("no slot named '%1' (see calipra-cli slots)").arg(slotName));
    ModelSession session(ModelSession::Use::change);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    session.model().importImage(rest[1], *slot);
    return session.finish();
}

int runAutoSort(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = SeriesStage::t0().rawValue;
    if (!takeOption(rest, QStringLiteral("--stage"), stage) || rest.size() < 2)
        return usageError("autosort");
    ModelSession session(ModelSession::Use::change);
    if (!session.selectSeries(rest[0], stage))
        return ExitFailure;
    const std::optional<PlacementCounts> counts = session.model().autoSort(rest.mid(1));
    if (!counts)
        return session.finish();
    // The summary is the outcome, not a failure; a sort that placed nothing did not do its job.
    std::printf("%s\n", qPrintable(session.model().alert()));
    return counts->placed > 0 && counts->unsaved == 0 ? ExitOk : ExitFailure;
}

int runImportFolder(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("import-folder");
    ModelSession session(ModelSession::Use::change);
    AppModel& model = session.model();
    model.bulkImport(arguments[0]);
    if (!model.bulkProgress())
        return session.finish();
    bool failed = false;
    QObject::connect(&model, &AppModel::bulkImportFinished, [&](int stored, int /*unreadable*/, int unsaved) {
        failed = stored == 0 || unsaved > 0;
    });
    showProgressUntilDone(model, QStringLiteral("Importing"), &AppModel::bulkProgress, &AppModel::bulkProgressChanged);
    std::printf("%s\n", qPrintable(model.alert()));
    return failed ? ExitFailure : ExitOk;
}

#include "commands/ExportCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"

#include <QFileInfo>
#include <QHash>

#include <functional>

using namespace calipra;

namespace {

constexpr const char* kUsage
    = "abo|sheet-png|sheet-pdf|report|slides|print-pdf CODE OUT [--stage S] | before-after CODE A B OUT";

// The exports of one series or patient, by the kind's name on the command line.
const QHash<QString, std::function<void(AppModel&)>>& seriesExports()
{
    static const QHash<QString, std::function<void(AppModel&)>> exports {
        { QStringLiteral("abo"), [](AppModel& model) { model.exportABO(); } },
        { QStringLiteral("sheet-png"), [](AppModel& model) { model.exportSheet(false); } },
        { QStringLiteral("sheet-pdf"), [](AppModel& model) { model.exportSheet(true); } },
        { QStringLiteral("report"), [](AppModel& model) { model.exportPatientReport(); } },
        { QStringLiteral("slides"), [](AppModel& model) { model.exportSlides(); } },
        { QStringLiteral("print-pdf"), [](AppModel& model) { model.printABO(); } },
    };
    return exports;
}

// Some exports say nothing when writing fails, so the file itself tells.
int finishWriting(const ModelSession& session, const QString& out)
{
    const int result = session.finish();
    if (result == ExitOk && !QFileInfo::exists(out))
        return failure(QStringLiteral("nothing was written to '%1'").arg(out));
    return result;
}

} // namespace

int runExport(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = QStringLiteral("T0");
    if (!takeOption(rest, QStringLiteral("--stage"), stage))
        return usageError("export", kUsage);
    const QString kind = rest.value(0);
    if (kind == QLatin1String("before-after")) {
        if (rest.size() != 5)
            return usageError("export", kUsage);
        ModelSession session;
        if (!session.selectPatient(rest[1]))
            return ExitFailure;
        session.prompter().setSaveFileAnswer(rest[4]);
        session.model().exportBeforeAfter(rest[2], rest[3]);
        return finishWriting(session, rest[4]);
    }
    const auto run = seriesExports().constFind(kind);
    if (run == seriesExports().cend() || rest.size() != 3)
        return usageError("export", kUsage);
    ModelSession session;
    if (!session.selectSeries(rest[1], stage))
        return ExitFailure;
    session.prompter().setSaveFileAnswer(rest[2]);
    session.prompter().setPrintAnswer(rest[2]);
    (*run)(session.model());
    return finishWriting(session, rest[2]);
}

#include "commands/ExportCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"
#include "ProgressReport.h"

#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <functional>
#include <optional>

using namespace calipra;

namespace {

// The export options the command line asks for, on top of the stored ones, for this run only.
void useRunOptions(AppModel& model, QStringList& arguments)
{
    ExportOptions options = model.exportOptions();
    if (arguments.removeAll(QStringLiteral("--anonymise")) > 0)
        options.anonymise = true;
    if (arguments.removeAll(QStringLiteral("--landscape")) > 0)
        options.landscape = true;
    if (arguments.removeAll(QStringLiteral("--no-branding")) > 0)
        options.branding = false;
    model.useExportOptionsForThisRun(options);
}

// Exports write on a worker thread; the command waits for the last file, showing how far a batch
// has come.
void waitForExport(AppModel& model)
{
    showProgressUntilDone(model, QStringLiteral("Exporting"), &AppModel::batchProgress, &AppModel::batchProgressChanged);
}

int runBatch(ModelSession& session, const QStringList& rest)
{
    const bool all = rest.value(0) == QLatin1String("batch-all");
    if ((all && rest.size() != 2) || (!all && rest.size() < 3))
        return usageError("export");
    const QString folder = rest[1];
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("'%1' is not a folder").arg(folder));
    std::optional<int> written;
    QObject::connect(&session.model(), &AppModel::batchExportFinished,
                     [&](int writtenFiles, int /*failed*/) { written = writtenFiles; });
    session.prompter().setFolderAnswer(folder);
    if (all) {
        session.model().batchExportAll();
    } else {
        QList<QUuid> chosen;
        for (qsizetype i = 2; i < rest.size(); ++i) {
            const std::optional<Patient> patient = session.livePatient(rest[i]);
            if (!patient)
                return ExitFailure;
            chosen.append(patient->id);
        }
        session.model().selectPatients(chosen);
        session.model().batchExportSelectedPatients();
    }
    waitForExport(session.model());
    // No batch ran when there was nothing to export; the model's message says why.
    if (!written)
        return session.finish();
    // The summary counts the failures and goes to stdout either way.
    std::printf("%s\n", qPrintable(session.model().lastOutcome().message()));
    return exitCode(session.model().lastOutcome().status());
}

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

// Some exports say nothing when writing fails, and a script needs to hear of it.
int finishWriting(ModelSession& session, const QString& out)
{
    waitForExport(session.model());
    const QString nothingWritten = QStringLiteral("nothing was written to '%1'").arg(out);
    const Outcome& outcome = session.model().lastOutcome();
    if (outcome.succeeded() && !QFileInfo::exists(out))
        return failure(nothingWritten);
    return ModelSession::finish(outcome, nothingWritten);
}

} // namespace

int runExport(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString stage = QStringLiteral("T0");
    QString out;
    if (!takeOption(rest, QStringLiteral("--stage"), stage) || !takeOption(rest, QStringLiteral("-o"), out))
        return usageError("export");
    ModelSession session;
    useRunOptions(session.model(), rest);
    const QString kind = rest.value(0);
    if (kind == QLatin1String("batch-all") || kind == QLatin1String("batch"))
        return runBatch(session, rest);
    // The kind and its operands; the file may also come last, without -o.
    const qsizetype expected = kind == QLatin1String("before-after") ? 4 : 2;
    if (out.isEmpty() && rest.size() == expected + 1)
        out = rest.takeLast();
    if (out.isEmpty() || rest.size() != expected)
        return usageError("export");
    if (kind == QLatin1String("before-after")) {
        if (!session.selectPatient(rest[1]))
            return ExitFailure;
        session.prompter().setSaveFileAnswer(out);
        session.model().exportBeforeAfter(rest[2], rest[3]);
        return finishWriting(session, out);
    }
    const auto run = seriesExports().constFind(kind);
    if (run == seriesExports().cend())
        return usageError("export");
    if (!session.selectSeries(rest[1], stage))
        return ExitFailure;
    session.prompter().setSaveFileAnswer(out);
    session.prompter().setPrintAnswer(out);
    (*run)(session.model());
    return finishWriting(session, out);
}

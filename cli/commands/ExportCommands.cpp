#include "commands/ExportCommands.h"

#include "CliOptions.h"
#include "CliOutput.h"
#include "ModelSession.h"
#include "ProgressReport.h"

#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QFileInfo>

#include <optional>

using namespace calipra;

namespace {

// The export options the command line asks for, on top of the stored ones, for this run only;
// false for a paper the application does not know.
bool useRunOptions(AppModel& model, QStringList& arguments)
{
    ExportOptions options = model.settings().exportOptions();
    QString paper;
    if (!takeOption(arguments, QStringLiteral("--paper"), paper))
        return false;
    if (!paper.isEmpty()) {
        const std::optional<PaperSize> known = PaperSizes::fromName(paper);
        if (!known)
            return false;
        options.paper = *known;
    }
    if (arguments.removeAll(QStringLiteral("--anonymise")) > 0)
        options.anonymise = true;
    if (arguments.removeAll(QStringLiteral("--landscape")) > 0)
        options.landscape = true;
    if (arguments.removeAll(QStringLiteral("--no-branding")) > 0)
        options.branding = false;
    model.settings().useExportOptionsForThisRun(options);
    return true;
}

// Exports write on a worker thread; the command waits for the last file, showing how far a batch
// has come.
void waitForExport(AppModel& model)
{
    showProgressUntilDone(model.exports(), QStringLiteral("Exporting"), &ExportsController::batchProgress,
                          &ExportsController::batchProgressChanged);
}

// A batch of the selected patients (DIR CODE...) or of all (DIR alone).
int runBatch(ModelSession& session, const ExportKind& kind, const QStringList& rest)
{
    const bool all = kind.scope == ExportScope::allPatients;
    if ((all && rest.size() != 2) || (!all && rest.size() < 3))
        return usageError("export");
    const QString folder = rest[1];
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("'%1' is not a folder").arg(folder));
    std::optional<int> written;
    QObject::connect(&session.model().exports(), &ExportsController::batchExportFinished,
                     [&](int writtenFiles, int /*failed*/) { written = writtenFiles; });
    session.prompter().setFolderAnswer(folder);
    if (!all) {
        QList<QUuid> chosen;
        for (qsizetype i = 2; i < rest.size(); ++i) {
            const std::optional<Patient> patient = session.livePatient(rest[i]);
            if (!patient)
                return ExitFailure;
            chosen.append(patient->id);
        }
        session.model().patients().selectPatients(chosen);
    }
    session.model().exports().startExport(QString::fromLatin1(kind.name), {});
    waitForExport(session.model());
    // No batch ran when there was nothing to export; the model's message says why.
    if (!written)
        return session.finish();
    // The summary counts the failures.
    return session.finishWithSummary();
}

// A file named for another format than the one the kind writes ("deck.pptx" for slides, which are
// a PDF) would open in the wrong program or not at all; a name without a known extension is kept.
bool namesAnotherFormat(const ExportKind& kind, const QString& out)
{
    static const QStringList known{"jpg", "jpeg", "png",  "pdf",  "pptx", "ppt", "key",
                                   "odp", "tif",  "tiff", "webp", "heic", "dcm"};
    const QString extension = QFileInfo(out).suffix().toLower();
    return known.contains(extension) && !kind.fileFilters().contains(QStringLiteral("*.") + extension);
}

// An export that reports no failure yet left no file behind still failed, and a script needs to hear of it.
int finishWriting(ModelSession& session, const QString& out)
{
    waitForExport(session.model());
    const QString nothingWritten = QStringLiteral("nothing was written to '%1'").arg(out);
    const Outcome& outcome = session.model().session().lastOutcome();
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
    if (!useRunOptions(session.model(), rest))
        return usageError("export");
    const ExportKind* kind = ExportKinds::named(rest.value(0));
    if (kind == nullptr)
        return usageError("export");
    if (kind->scope == ExportScope::selectedPatients || kind->scope == ExportScope::allPatients)
        return runBatch(session, *kind, rest);
    // The kind and its operands; the file may also come last, without -o.
    const bool twoStages = kind->scope == ExportScope::twoStages;
    const qsizetype expected = twoStages ? 4 : 2;
    if (out.isEmpty() && rest.size() == expected + 1)
        out = rest.takeLast();
    if (out.isEmpty() || rest.size() != expected)
        return usageError("export");
    if (*kind->extension != '\0' && namesAnotherFormat(*kind, out))
        return failure(QStringLiteral("'%1': this export writes a .%2 file").arg(out, QLatin1String(kind->extension)));
    // A kind written into a folder makes the folder when it is missing.
    if (*kind->extension == '\0') {
        try {
            FileAccess::createPrivateFolder(out);
        } catch (const std::exception& error) {
            return failure(WriteFailure::reason(error));
        }
    }
    if (twoStages ? !session.selectPatient(rest[1]) : !session.selectSeries(rest[1], stage))
        return ExitFailure;
    session.prompter().setSaveFileAnswer(out);
    session.prompter().setPrintAnswer(out);
    session.prompter().setFolderAnswer(out);
    session.model().exports().startExport(QString::fromLatin1(kind->name), rest.mid(2));
    return finishWriting(session, out);
}

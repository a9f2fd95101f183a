/*
 * Measures slot sorting on a folder of photos whose names or folders tell the right slot, and
 * prints the report as text or JSON. The photos are collected, scored and evaluated in that order,
 * without opening a ModelSession.
 */
#include "commands/SortEvalCommands.h"

#include "CliOutput.h"
#include "SortEvaluation.h"

#include <QFileInfo>

#include <cstdio>

int runSortEval(const QStringList& arguments)
{
    QStringList rest = arguments;
    const bool learn = rest.removeAll(QStringLiteral("--learn")) > 0;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    const bool copies = rest.removeAll(QStringLiteral("--transformed")) > 0;
    if (rest.size() != 1)
        return usageError("sort-eval");
    if (!QFileInfo(rest[0]).isDir())
        return failure(QStringLiteral("'%1' is not a folder").arg(rest[0]));
    const QList<SortEvaluation::LabelledPhoto> photos = SortEvaluation::labelledPhotos(rest[0]);
    if (photos.isEmpty())
        return failure(QStringLiteral("no photo under '%1' is named or foldered by its slot").arg(rest[0]));
    QList<SortEvaluation::ScoredPhoto> scored = SortEvaluation::scoreAll(photos, copies);
    // Works on the finished scores and replaces them, so it has to run between scoreAll and
    // evaluate.
    if (learn)
        scored = SortEvaluation::leaveOnePatientOut(scored);
    const SortEvaluation::Report report = SortEvaluation::evaluate(scored);
    if (json)
        printJson(report.toJson());
    else
        std::fputs(report.toText().toUtf8().constData(), stdout);
    return ExitOk;
}

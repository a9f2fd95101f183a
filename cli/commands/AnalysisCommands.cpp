/*
 * Runs two commands that need only files, not the library: a quality check of one image and the
 * plan of a bulk import from one folder. Each checks its arguments first, leaves the work to the
 * kit and prints the result as JSON only on success.
 */
#include "commands/AnalysisCommands.h"

#include "CliOutput.h"

#include "CalipraKit/BulkImport/BulkImportPlanner.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Quality/ImageQuality.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace calipra;

namespace {

QJsonObject toJson(const QualityReport& report)
{
    return QJsonObject{
        {"sharpness", report.sharpness}, {"brightness", report.brightness}, {"isBlurry", report.isBlurry},
        {"isDark", report.isDark},       {"isBright", report.isBright},     {"hasIssue", report.hasIssue()},
        {"summary", report.summary()},
    };
}

QJsonObject toJson(const BulkImportPlan& plan)
{
    QJsonArray groups;
    for (const BulkImportPlan::Group& group : plan.groups)
        groups.append(QJsonObject{{"code", group.code}, {"images", QJsonArray::fromStringList(group.images)}});
    // The cast selects QJsonValue's 64-bit integer constructor, whatever integer type the count
    // has.
    return QJsonObject{{"groups", groups}, {"totalImages", static_cast<qint64>(plan.totalImages())}};
}

} // namespace

int runQuality(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("quality");
    const QString& path = arguments.first();
    // The size limit here and the thresholds below come from ImageQuality, so the command carries
    // no values of its own.
    const std::optional<QImage> image = ImageCodec::decodeDownsampled(path, ImageQuality::kMaxPixelSize);
    if (!image)
        return failure(QStringLiteral("cannot read image '%1': not a readable image file").arg(path));
    printJson(toJson(ImageQuality::assess(*image, ImageQuality::kBlurThreshold, ImageQuality::kDarkThreshold,
                                          ImageQuality::kBrightThreshold)));
    return ExitOk;
}

int runPlan(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError("plan");
    // An absolute, clean root, so that "." or "photos/" still names its own group.
    const QString root = QDir::cleanPath(QFileInfo(arguments.first()).absoluteFilePath());
    // The checks use the cleaned path, while the messages quote the folder as the user typed it.
    const QFileInfo rootInfo(root);
    if (!rootInfo.isDir())
        return failure(QStringLiteral("'%1' is not a folder").arg(arguments.first()));
    // Listing a folder takes read permission, and reaching the entries in it takes execute
    // permission, so both are required.
    if (!rootInfo.isReadable() || !rootInfo.isExecutable())
        return failure(QStringLiteral("cannot read folder '%1'").arg(arguments.first()));
    // The planner gets the disk access as a function and the accepted suffixes as a set of their
    // own.
    printJson(
        toJson(BulkImportPlanner::plan(root, BulkImportPlanner::diskChildren, BulkImportPlanner::imageExtensions())));
    return ExitOk;
}

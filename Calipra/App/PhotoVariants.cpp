/*
 * Converts between the variant values of the views and the record types. Strokes come in through
 * the same JSON decoder that reads stored annotations, and quality reports go out as plain maps.
 */
#include "Calipra/App/PhotoVariants.h"

#include "CalipraKit/Records/PhotoListJson.h"

#include <QJsonArray>

namespace calipra::PhotoVariants {

std::optional<QList<AnnotationStroke>> strokes(const QVariantList& list)
{
    return PhotoListJson::decodeAnnotations(QJsonArray::fromVariantList(list));
}

namespace {

QVariantList issues(const QualityReport& report)
{
    QVariantList issues;
    // Each issue is summarised from a copy of the report with just its own flag set, so the text
    // speaks of that issue alone. A photo both blurry and dark gives two maps, while the full
    // report's summary covers both.
    const auto add = [&](const char* kind, QualityReport alone) {
        issues.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)},
                                  {QStringLiteral("summary"), alone.summary()}});
    };
    if (report.isBlurry)
        add("blurry", {report.sharpness, report.brightness, true, false, false});
    if (report.isDark)
        add("dark", {report.sharpness, report.brightness, false, true, false});
    if (report.isBright)
        add("overexposed", {report.sharpness, report.brightness, false, false, true});
    return issues;
}

} // namespace

QVariantMap quality(const QualityReport& report)
{
    return QVariantMap{
        {QStringLiteral("sharpness"), report.sharpness}, {QStringLiteral("brightness"), report.brightness},
        {QStringLiteral("isBlurry"), report.isBlurry},   {QStringLiteral("isDark"), report.isDark},
        {QStringLiteral("isBright"), report.isBright},   {QStringLiteral("hasIssue"), report.hasIssue()},
        {QStringLiteral("summary"), report.summary()},   {QStringLiteral("issues"), issues(report)},
    };
}

} // namespace calipra::PhotoVariants

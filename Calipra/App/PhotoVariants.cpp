/*
 * Converts between variants and the application's types: incoming strokes pass through a JSON
 * array so that the decoder for stored annotations also checks them, and outgoing reports become a
 * flat map.
 */
#include "Calipra/App/PhotoVariants.h"

#include "CalipraKit/Records/PhotoListJson.h"

#include <QJsonArray>

namespace calipra::PhotoVariants {

std::optional<QList<AnnotationStroke>> strokes(const QVariantList& list)
{
    return PhotoListJson::decodeAnnotations(QJsonArray::fromVariantList(list));
}

// Readers look the keys up by name, so renaming one breaks them without a compile error.
QVariantMap quality(const QualityReport& report)
{
    return QVariantMap{
        {QStringLiteral("sharpness"), report.sharpness}, {QStringLiteral("brightness"), report.brightness},
        {QStringLiteral("isBlurry"), report.isBlurry},   {QStringLiteral("isDark"), report.isDark},
        {QStringLiteral("isBright"), report.isBright},   {QStringLiteral("hasIssue"), report.hasIssue()},
        {QStringLiteral("summary"), report.summary()},
    };
}

} // namespace calipra::PhotoVariants

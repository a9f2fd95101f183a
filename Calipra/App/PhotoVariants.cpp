#include "Calipra/App/PhotoVariants.h"

#include "CalipraKit/Records/PhotoListJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace calipra::PhotoVariants {

std::optional<PhotoRecord> photo(const QVariantMap& map)
{
    const QJsonArray list{QJsonObject::fromVariantMap(map)};
    const std::optional<QList<PhotoRecord>> photos = PhotoListJson::decode(QJsonDocument(list).toJson());
    return photos ? std::optional(photos->first()) : std::nullopt;
}

std::optional<QList<AnnotationStroke>> strokes(const QVariantList& list)
{
    return PhotoListJson::decodeAnnotations(QJsonArray::fromVariantList(list));
}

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

/*
 * Converts optional identifiers, stages and progress into plain strings, lists and variants for
 * the views, with an empty string or a null variant standing for nothing.
 */
#include "Calipra/App/QmlValues.h"

#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra::QmlValues {

QString idText(const std::optional<QUuid>& id)
{
    return id ? uuidText(*id) : QString();
}

std::optional<QUuid> idFromText(const QString& text)
{
    // QUuid::fromString gives the null UUID for malformed text, so the empty text that idText
    // writes for no identifier reads back as none.
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? std::nullopt : std::optional(id);
}

QStringList stageLabels(const QList<SeriesStage>& stages)
{
    QStringList labels;
    labels.reserve(stages.size());
    for (const SeriesStage& stage : stages)
        labels.append(stage.rawValue);
    return labels;
}

QVariant workProgress(const std::optional<WorkProgress>& progress)
{
    if (!progress)
        return RecordVariants::absent();
    return QVariantMap{{QStringLiteral("done"), progress->done}, {QStringLiteral("total"), progress->total}};
}

} // namespace calipra::QmlValues

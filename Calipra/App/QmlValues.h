#pragma once

#include "Calipra/App/WorkProgress.h"
#include "CalipraKit/Records/Series.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <optional>

namespace calipra::QmlValues {

// Values in the form the views read them: identifiers as upper-case UUID text ("" for none),
// stages as their labels, progress as a map of `done` and `total`, an absent value as null.
[[nodiscard]] QString idText(const std::optional<QUuid>& id);
// None for text that is no identifier.
[[nodiscard]] std::optional<QUuid> idFromText(const QString& text);
[[nodiscard]] QStringList stageLabels(const QList<SeriesStage>& stages);
[[nodiscard]] QVariant workProgress(const std::optional<WorkProgress>& progress);

} // namespace calipra::QmlValues

#include "CalipraKit/Records/SeriesStage.h"

#include <QCollator>

#include <algorithm>
#include <limits>
#include <optional>

namespace calipra {
namespace {

const QCollator& naturalCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale::system()};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

bool stageLessThan(const SeriesStage& a, const SeriesStage& b)
{
    return naturalCollator().compare(a.rawValue, b.rawValue) < 0;
}

QList<SeriesStage> sortedStages(QList<SeriesStage> stages)
{
    std::stable_sort(stages.begin(), stages.end(), stageLessThan);
    return stages;
}

SeriesStage nextStageLabel(const QList<SeriesStage>& knownStages)
{
    std::optional<qlonglong> largest;
    QList<SeriesStage> all = SeriesStage::defaults();
    all.append(knownStages);
    for (const SeriesStage& stage : all) {
        const QString rest = stage.rawValue.mid(1);
        bool ok = false;
        const qlonglong number = rest.toLongLong(&ok, 10);
        if (ok && !rest.isEmpty() && (!largest || number > *largest))
            largest = number;
    }
    const qlonglong next = largest && *largest < std::numeric_limits<qlonglong>::max() ? *largest + 1 : 0;
    return SeriesStage{QStringLiteral("T%1").arg(next)};
}

} // namespace calipra

#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace calipra {

// A treatment stage label such as "T0"; equality is case-sensitive.
struct SeriesStage {
    QString rawValue;

    [[nodiscard]] const QString& id() const { return rawValue; }

    [[nodiscard]] static SeriesStage t0() { return SeriesStage{QStringLiteral("T0")}; }
    [[nodiscard]] static SeriesStage t1() { return SeriesStage{QStringLiteral("T1")}; }
    [[nodiscard]] static SeriesStage t2() { return SeriesStage{QStringLiteral("T2")}; }
    [[nodiscard]] static QList<SeriesStage> defaults() { return {t0(), t1(), t2()}; }

    bool operator==(const SeriesStage&) const = default;
};

inline size_t qHash(const SeriesStage& stage, size_t seed = 0) noexcept
{
    return qHash(stage.rawValue, seed);
}

// Natural, case-insensitive order: T2 before T10.
[[nodiscard]] bool stageLessThan(const SeriesStage& a, const SeriesStage& b);
[[nodiscard]] QList<SeriesStage> sortedStages(QList<SeriesStage> stages);
// "T" and one more than the largest number after the first character of any known label
// (the defaults included); labels whose rest is not an integer do not count.
[[nodiscard]] SeriesStage nextStageLabel(const QList<SeriesStage>& knownStages);

} // namespace calipra

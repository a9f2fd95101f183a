/*
 * Orders stage labels and proposes the next free number. Sorting rests on a natural comparison of
 * the raw texts, while the next label comes from parsing the number in each label and does not
 * depend on their order.
 */
#include "CalipraKit/Records/SeriesStage.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace calipra {
namespace {

// Compares digit runs by value and everything else without regard to case, the order a file
// browser uses; written out so that it does not depend on the system locale's collation.
int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            QStringView runA = QStringView(a).mid(startA, i - startA);
            QStringView runB = QStringView(b).mid(startB, j - startB);
            // Leading zeros are dropped down to one digit, so "0" survives. The longer run is then
            // the larger number, and no conversion can overflow: "T10" follows "T9" by two digits
            // to one, and "T02" ties with "T2".
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (const int order = runA.compare(runB); order != 0)
                return order;
            continue;
        }
        const QChar left = a[i].toCaseFolded();
        const QChar right = b[j].toCaseFolded();
        if (left != right)
            return left < right ? -1 : 1;
        ++i;
        ++j;
    }
    // Everything compared so far was equal, so the text with characters left sorts later: "T"
    // comes before "T1".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

// Strict: an optional sign and digits only, so "T 5" and "T4x" do not count.
std::optional<qlonglong> signedDecimal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    // Digits too many for 64 bits match the pattern but fail to convert, so such a label is passed
    // over.
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

bool stageLessThan(const SeriesStage& a, const SeriesStage& b)
{
    return naturalCompare(a.rawValue, b.rawValue) < 0;
}

QList<SeriesStage> sortedStages(QList<SeriesStage> stages)
{
    // "T1", "t1" and "T01" tie here although they are unequal as stages; the stable sort keeps
    // them in the order given.
    std::stable_sort(stages.begin(), stages.end(), stageLessThan);
    return stages;
}

SeriesStage nextStageLabel(const QList<SeriesStage>& knownStages)
{
    std::optional<qlonglong> largest;
    QList<SeriesStage> all = SeriesStage::defaults();
    all.append(knownStages);
    for (const SeriesStage& stage : all) {
        // The first character is skipped whatever it is, so "S7" counts as 7 and "T-3" as -3.
        const std::optional<qlonglong> number = signedDecimal(stage.rawValue.mid(1));
        if (number && (!largest || *number > *largest))
            largest = number;
    }
    // With "T5" known the result is "T6", and with no known labels the defaults give "T3". The
    // largest 64-bit value cannot be incremented, so it yields "T0".
    const qlonglong next = largest && *largest < std::numeric_limits<qlonglong>::max() ? *largest + 1 : 0;
    return SeriesStage{QStringLiteral("T%1").arg(next)};
}

} // namespace calipra

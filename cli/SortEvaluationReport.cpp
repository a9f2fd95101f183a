/*
 * Turns the counts of a finished evaluation into two renderings of the same results: JSON for
 * programs and aligned text for a terminal. Both methods only read the report and derive their
 * rates when called, through the shared helpers above them. The confusion map is the base of the
 * per-slot figures: its rows are true slots and its cells predicted ones, so a row sum, a column
 * sum and the diagonal cell give recall and precision. Where nothing was counted, the JSON carries
 * 0 and the text a dash.
 */
#include "SortEvaluation.h"

#include <QJsonArray>

#include <cmath>

using namespace calipra;

namespace SortEvaluation {

namespace {

// One decimal, as in 1 of 3 giving "33.3%". A whole of 0 gives "-", so that a rate without photos
// is not read as 0%.
QString percent(int part, int whole)
{
    return whole > 0 ? QString::number(100.0 * part / whole, 'f', 1) + QLatin1Char('%') : QStringLiteral("-");
}

double ratio(int part, int whole)
{
    return whole > 0 ? double(part) / whole : 0.0;
}

// Sums one column of the confusion map, across the rows of all true slots: the denominator of
// precision. A row without that column adds 0.
int predicted(const Report& report, ABOSlot slot)
{
    int count = 0;
    for (const QMap<ABOSlot, int>& row : report.confusion)
        count += row.value(slot);
    return count;
}

// Sums one row of the confusion map: the denominator of recall. A slot without a row yields an
// empty map, hence 0.
int actual(const Report& report, ABOSlot slot)
{
    int count = 0;
    for (const int photos : report.confusion.value(slot))
        count += photos;
    return count;
}

// A band stores only its start, so its end is the start of the next one, and 1.0 for the last.
// With starts 0.0, 0.5 and 0.8, the bands end at 0.5, 0.8 and 1.0. This needs the bands in
// ascending order.
double bandEnd(const Report& report, qsizetype band)
{
    return band + 1 < report.calibration.size() ? report.calibration[band + 1].from : 1.0;
}

} // namespace

QJsonObject Report::toJson() const
{
    QJsonObject perSlot;
    // Goes through all slots rather than the map's keys, so that slots without photos are listed
    // too. With 8 right, 10 predicted and 16 actual photos, a slot has precision 0.8 and recall
    // 0.5.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        const int right = confusion.value(slot).value(slot);
        perSlot[rawValue(slot)] = QJsonObject{{"photos", actual(*this, slot)},
                                              {"precision", ratio(right, predicted(*this, slot))},
                                              {"recall", ratio(right, actual(*this, slot))}};
    }
    QJsonObject matrix;
    // Unlike the per-slot figures, the matrix holds just the cells that were recorded: a pair that
    // is absent here counts as 0.
    for (auto row = confusion.cbegin(); row != confusion.cend(); ++row) {
        QJsonObject counts;
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            counts[rawValue(cell.key())] = cell.value();
        matrix[rawValue(row.key())] = counts;
    }
    QJsonArray bands;
    for (qsizetype band = 0; band < calibration.size(); ++band) {
        const Band& counts = calibration[band];
        // "predicted" is the band's mean score and "observed" its share of right photos. Four
        // photos with a score sum of 3.4, three of them right, give 0.85 against 0.75: scores that
        // promise too much.
        bands.append(QJsonObject{{"from", counts.from},
                                 {"to", bandEnd(*this, band)},
                                 {"photos", counts.photos},
                                 {"predicted", counts.photos > 0 ? counts.scoreSum / counts.photos : 0.0},
                                 {"observed", ratio(counts.right, counts.photos)}});
    }
    QJsonArray photoVerdicts;
    for (const Verdict& verdict : verdicts) {
        // A photo without a predicted slot gets an empty string, so the key is present in every
        // entry.
        photoVerdicts.append(QJsonObject{{"path", verdict.path},
                                         {"slot", rawValue(verdict.slot)},
                                         {"predicted", verdict.predicted ? rawValue(*verdict.predicted) : QString()},
                                         {"score", verdict.score}});
    }
    // The rates have different wholes: "placedAccuracy" is taken over the placed photos, the
    // others over all photos. Of 10 photos with 1 unreadable and 6 placed, "keptInTray" is 3 / 10
    // = 0.3; the unreadable one is in neither share.
    return QJsonObject{{"photos", photos},
                       {"unreadable", unreadable},
                       {"correct", correct},
                       {"accuracy", ratio(correct, photos)},
                       {"placingScore", kPlacingScore},
                       {"placed", placed},
                       {"placedAccuracy", ratio(placedCorrect, placed)},
                       {"keptInTray", ratio(photos - unreadable - placed, photos)},
                       {"calibration", bands},
                       {"calibrationFit", QJsonObject{{"slope", fit.slope}, {"offset", fit.offset}}},
                       {"perSlot", perSlot},
                       {"confusion", matrix},
                       {"seriesPlacedRight", ratio(placedRight, photos)},
                       {"seriesKeptInTray", ratio(seriesKept, photos)},
                       {"verdicts", photoVerdicts}};
}

QString Report::toText() const
{
    QString text = QStringLiteral("photos %1, top-1 right %2 (%3), %4 unreadable counted as wrong\n")
                       .arg(photos)
                       .arg(correct)
                       .arg(percent(correct, photos))
                       .arg(unreadable);
    text += QStringLiteral("scored %1 or more: %2 (%3), of them right %4 (%5); kept in the tray %6\n")
                .arg(kPlacingScore)
                .arg(placed)
                .arg(percent(placed, photos))
                .arg(placedCorrect)
                .arg(percent(placedCorrect, placed))
                .arg(percent(photos - unreadable - placed, photos));
    text += QStringLiteral("placed right as whole series %1 (%2), kept in the tray %3 (%4)\n")
                .arg(placedRight)
                .arg(percent(placedRight, photos))
                .arg(seriesKept)
                .arg(percent(seriesKept, photos));
    // A negative field width aligns left and a positive one right; the widths here must match
    // those of the rows below for the columns to line up.
    text += QStringLiteral("\ncalibration: the best slot's score against how often it is right\n%1 %2 %3 %4\n")
                .arg(QStringLiteral("score"), -11)
                .arg(QStringLiteral("photos"), 7)
                .arg(QStringLiteral("predicted"), 10)
                .arg(QStringLiteral("observed"), 9);
    for (qsizetype band = 0; band < calibration.size(); ++band) {
        const Band& counts = calibration[band];
        // The range is put together first and then padded as one text, so that the 11 characters
        // cover "0.0-0.5" as a whole.
        text += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(QStringLiteral("%1-%2").arg(counts.from, 0, 'f', 1).arg(bandEnd(*this, band), 0, 'f', 1), -11)
                    .arg(counts.photos, 7)
                    .arg(counts.photos > 0
                             ? QString::number(100.0 * counts.scoreSum / counts.photos, 'f', 1) + QLatin1Char('%')
                             : QStringLiteral("-"),
                         10)
                    .arg(percent(counts.right, counts.photos), 9);
    }
    // The sign is written apart from the absolute value, so an offset of -0.25 reads "- 0.250" and
    // not "+ -0.250". A slope of 1 with an offset of 0 leaves a score as it is.
    text += QStringLiteral("probability fitted over every slot's score: 1 / (1 + exp(-(%1 logit(score) %2 %3)))\n")
                .arg(fit.slope, 0, 'f', 3)
                .arg(fit.offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(std::abs(fit.offset), 0, 'f', 3);
    text += QStringLiteral("\n%1 %2 %3 %4\n")
                .arg(QStringLiteral("slot"), -18)
                .arg(QStringLiteral("photos"), 7)
                .arg(QStringLiteral("precision"), 9)
                .arg(QStringLiteral("recall"), 9);
    for (const ABOSlot slot : ABOSlots::allCases()) {
        const int right = confusion.value(slot).value(slot);
        text += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(rawValue(slot), -18)
                    .arg(actual(*this, slot), 7)
                    .arg(percent(right, predicted(*this, slot)), 9)
                    .arg(percent(right, actual(*this, slot)), 9);
    }
    text += QStringLiteral("\nconfusion: rows are the true slots, columns the predicted ones, in this order\n");
    // Rows and columns follow the same slot order, which puts the right verdicts on the diagonal.
    // Pairs that never occurred print as 0, keeping the grid square.
    for (const ABOSlot slot : ABOSlots::allCases()) {
        text += QStringLiteral("%1").arg(rawValue(slot), -18);
        for (const ABOSlot column : ABOSlots::allCases())
            text += QStringLiteral(" %1").arg(confusion.value(slot).value(column), 3);
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace SortEvaluation

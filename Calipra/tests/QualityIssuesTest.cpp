/*
 * Checks how PhotoVariants::quality turns three flags into a list of issues, with a kind and a
 * sentence for each flag that is set, and a hasIssue value that agrees with the list.
 */
#include "Calipra/App/PhotoVariants.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

// What the photo sheet draws a badge for: each issue alone, with a tooltip that names it alone.
TEST(QualityIssues, OneEntryPerIssueWithItsOwnSentence)
{
    struct Case {
        bool isBlurry;
        bool isDark;
        bool isBright;
        QStringList kinds;
    };
    const Case cases[] = {
        {false, false, false, {}},
        {true, false, false, {"blurry"}},
        {false, true, false, {"dark"}},
        {false, false, true, {"overexposed"}},
        {true, true, true, {"blurry", "dark", "overexposed"}},
    };
    const QMap<QString, QString> sentences{
        {"blurry", "This photo looks blurry \u2014 consider retaking."},
        {"dark", "This photo too dark \u2014 consider retaking."},
        {"overexposed", "This photo overexposed \u2014 consider retaking."},
    };
    for (const Case& c : cases) {
        const QVariantMap quality = PhotoVariants::quality({1.0, 0.5, c.isBlurry, c.isDark, c.isBright});
        QStringList kinds;
        for (const QVariant& issue : quality.value("issues").toList()) {
            const QVariantMap entry = issue.toMap();
            kinds.append(entry.value("kind").toString());
            // kinds.last() is the kind just appended, so the sentence is looked up by this entry's
            // own kind. An unknown kind would look up an empty sentence here, but still fails the
            // comparison of kinds below.
            EXPECT_EQ(entry.value("summary").toString(), sentences.value(kinds.last()));
        }
        // Order counts as well: with all three flags set the list must read blurry, dark,
        // overexposed.
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(quality.value("hasIssue").toBool(), !c.kinds.isEmpty());
    }
}

} // namespace
} // namespace calipra

/*
 * Measures how clearly pairs of Theme's colours differ in the dark and the light appearance. Each
 * row names an appearance and two colour getters; the test applies the appearance, builds a Theme
 * and compares the contrast of the two colours with the row's minimum. The appearance reaches
 * beyond a single test, so the fixture puts the application's palette back afterwards.
 */
#include "Calipra/Views/controls/Theme.h"
#include "Calipra/Views/window/AppearanceOverride.h"
#include "GuiTestApplication.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

namespace calipra {
namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& one, const QColor& other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    // Lighter over darker, so the order of the arguments doesn't matter and the result runs from 1
    // for equal luminance to 1.05 / 0.05 = 21 for white on black.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct ContrastCase {
    const char* name;
    const char* appearance;
    QColor (Theme::*colour)() const;
    QColor (Theme::*against)() const;
    double least;
};

class ThemeContrastTest : public testing::TestWithParam<ContrastCase> {
protected:
    ThemeContrastTest() { ensureGuiApplication(); }
    ~ThemeContrastTest() override { QGuiApplication::setPalette(m_palette); }

private:
    // Taken as the fixture is built, before the test body applies an appearance, so that the
    // destructor can restore it.
    QPalette m_palette = QGuiApplication::palette();
};

// An off switch and an empty ring are told apart from the window as a control's outline must be
// (3:1); a ring's fill from its track.
TEST_P(ThemeContrastTest, StandsOutEnough)
{
    const ContrastCase& pair = GetParam();
    applyAppearanceOverride(pair.appearance);
    const Theme theme;
    // Stops here if the override did not take effect; otherwise a dark row could pass on the light
    // colours. The string_view makes this a comparison of text, not of pointers.
    ASSERT_EQ(theme.isDark(), std::string_view(pair.appearance) == "dark");

    EXPECT_GE(contrast((theme.*pair.colour)(), (theme.*pair.against)()), pair.least);
}

INSTANTIATE_TEST_SUITE_P(
    Appearances, ThemeContrastTest,
    testing::Values(
        ContrastCase{"DarkSwitchOffOnTheWindowTop", "dark", &Theme::switchTrackOff, &Theme::windowBackgroundTop, 3},
        ContrastCase{"DarkSwitchOffOnTheSurface", "dark", &Theme::switchTrackOff, &Theme::surface, 3},
        ContrastCase{"LightSwitchOffOnTheWindowTop", "light", &Theme::switchTrackOff, &Theme::windowBackgroundTop, 3},
        ContrastCase{"LightSwitchOffOnTheSurface", "light", &Theme::switchTrackOff, &Theme::surface, 3},
        ContrastCase{"DarkRingTrackOnTheWindow", "dark", &Theme::progressTrack, &Theme::windowBackgroundBottom, 1.5},
        ContrastCase{"LightRingTrackOnTheWindow", "light", &Theme::progressTrack, &Theme::windowBackgroundTop, 1.5}),
    [](const testing::TestParamInfo<ContrastCase>& pair) { return pair.param.name; });

} // namespace
} // namespace calipra

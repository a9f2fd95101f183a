/*
 * Measures synthetic images whose sharpness and brightness can be worked out by hand, and checks
 * the numbers and the verdicts drawn from them. Sharpness is the variance of a Laplacian over the
 * smoothed grey image at its working size; brightness is the mean grey on a scale from 0 to 1.
 * Some tests use the application's thresholds through assessForApplication. Others pass their own
 * to isolate one rule, and there 0, 0, 1 can raise no flag because the comparisons are strict.
 */
#include "CalipraKit/Quality/ImageQuality.h"

#include "CalipraKit/tests/CaseName.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <functional>
#include <string>

namespace calipra {
namespace {

// Half a grey level, about 0.002: brightness may be off by rounding but not by a whole level.
constexpr double kGreyTolerance = 0.5 / 255.0;

QualityReport assessForApplication(const QImage& image)
{
    return ImageQuality::assess(image, ImageQuality::kBlurThreshold, ImageQuality::kDarkThreshold,
                                ImageQuality::kBrightThreshold);
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Black and white squares of `square` pixels.
QImage checkerboard(QSize size, int square = 1)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Writing QRgb values through the row pointer relies on Format_RGB32 storing one 32-bit
        // QRgb per pixel.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = (x / square + y / square) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

// 10 x 10, black on the left half and grey 100 on the right. Smoothed by [1 2 1] the columns
// 3 to 6 read 0, 25, 75, 100, so of the six measured columns of each row four have |L| = 25:
// sharpness (the variance of L) is 4 * 625 / 6 and brightness 50 / 255.
QImage stepEdge(QImage::Format format)
{
    QImage image(10, 10, format);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, x < 5 ? QColor(0, 0, 0) : QColor(100, 100, 100));
    }
    return image;
}
// The four values are +25, +25, -25 and -25, so their mean is 0 and the variance is just the mean
// square, about 416.7. Of the ten columns, smoothing and the Laplacian each lose one at either
// side, which leaves six.
constexpr double kStepSharpness = 4.0 * 625.0 / 6.0;
constexpr double kStepBrightness = 50.0 / 255.0;

struct VerdictCase {
    const char* name;
    std::function<QImage()> image;
    double sharpness;
    double brightness;
    bool isBlurry;
    bool isDark;
    bool isBright;
};

class QualityVerdict : public testing::TestWithParam<VerdictCase> { };

TEST_P(QualityVerdict, MeasuresAndFlagsAtTheApplicationThresholds)
{
    const VerdictCase& c = GetParam();
    const QualityReport report = assessForApplication(c.image());
    EXPECT_NEAR(report.sharpness, c.sharpness, 1e-9);
    EXPECT_NEAR(report.brightness, c.brightness, kGreyTolerance);
    EXPECT_EQ(report.isBlurry, c.isBlurry);
    EXPECT_EQ(report.isDark, c.isDark);
    EXPECT_EQ(report.isBright, c.isBright);
}

INSTANTIATE_TEST_SUITE_P(Cases, QualityVerdict,
                         testing::Values(VerdictCase{"UniformGreyIsBlurryOnly",
                                                     [] {
                                                         return filled({500, 400}, QColor(128, 128, 128));
                                                     },
                                                     0, 128.0 / 255.0, true, false, false},
                                         // Without light there is no detail to judge the focus by.
                                         VerdictCase{"BlackIsDarkOnly",
                                                     [] {
                                                         return filled({500, 400}, Qt::black);
                                                     },
                                                     0, 0, false, true, false},
                                         VerdictCase{"WhiteIsOverexposedOnly",
                                                     [] {
                                                         return filled({500, 400}, Qt::white);
                                                     },
                                                     0, 1, false, false, true},
                                         // Squares of two pixels: every smoothed pixel is 127.5
                                         // grey levels from its neighbours' mean.
                                         VerdictCase{"CheckerboardIsSharpAndEvenlyLit",
                                                     [] {
                                                         // Smoothing by [1 2 1] halves the swing of 127.5
                                                         // once per axis, to 31.875 around mid-grey. Each
                                                         // pixel has one equal and one opposite neighbour per
                                                         // axis, so the neighbours cancel and |L| is 4 *
                                                         // 31.875 = 127.5.
                                                         return checkerboard({500, 400}, 2);
                                                     },
                                                     127.5 * 127.5, 0.5, false, false, false},
                                         // Pixel-sized detail is what sensor noise looks like.
                                         VerdictCase{"PixelCheckerboardIsSmoothedAway",
                                                     [] {
                                                         // Along a row, (255 + 2 * 0 + 255) / 4 and (0 + 2 *
                                                         // 255 + 0) / 4 are both 127.5, so only flat grey is
                                                         // left.
                                                         return checkerboard({500, 400});
                                                     },
                                                     0, 0.5, true, false, false},
                                         VerdictCase{"StepEdgeIsVarianceOfSmoothedLaplacian",
                                                     [] { return stepEdge(QImage::Format_RGB32); }, kStepSharpness,
                                                     kStepBrightness, false, false, false},
                                         // Scaled up to 2 x 2, which has no interior pixel.
                                         VerdictCase{"OnePixelHasNoSharpness",
                                                     [] {
                                                         return filled({1, 1}, QColor(200, 200, 200));
                                                     },
                                                     0, 200.0 / 255.0, true, false, false},
                                         VerdictCase{"SingleRowHasNoSharpness",
                                                     [] {
                                                         // Even raised to two rows, the image has no interior
                                                         // pixel; 150 black and 150 white pixels still
                                                         // average 0.5.
                                                         return checkerboard({300, 1});
                                                     },
                                                     0, 0.5, true, false, false}),
                         CaseName());

class QualityFormat : public testing::TestWithParam<QImage::Format> { };

// Grey 100 can be stored exactly in 8 and in 16 bits per channel, so the format is no excuse for a
// difference; only floating-point rounding is tolerated.
TEST_P(QualityFormat, EveryPixelFormatMeasuresTheSame)
{
    const QualityReport report = ImageQuality::assess(stepEdge(GetParam()), 0, 0, 1);
    EXPECT_DOUBLE_EQ(report.sharpness, kStepSharpness);
    EXPECT_DOUBLE_EQ(report.brightness, kStepBrightness);
}

INSTANTIATE_TEST_SUITE_P(Formats, QualityFormat,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                         QImage::Format_RGBA8888, QImage::Format_Grayscale8, QImage::Format_Grayscale16,
                                         QImage::Format_RGBA64));

// Swapping red and blue would read 0.114 instead of 0.299 for red, and a plain mean 0.333. The
// tolerance of 0.005 is just over one grey level, 1 / 255 = 0.0039.
TEST(ImageQuality, GreyIsBt601Luma)
{
    // A red/blue swap or an unweighted mean would move these far apart.
    const std::pair<QColor, double> cases[]
        = {{QColor(255, 0, 0), 0.299}, {QColor(0, 255, 0), 0.587}, {QColor(0, 0, 255), 0.114}};
    for (const auto& [colour, luma] : cases)
        EXPECT_NEAR(ImageQuality::assess(filled({64, 64}, colour), 0, 0, 1).brightness, luma, 0.005)
            << colour.name().toStdString();
}

// With both brightness thresholds at the expected value, only exact equality raises neither flag.
// nextafter then moves one threshold by the smallest possible step, which has to be enough to
// raise its flag.
TEST(ImageQuality, ThresholdsAreStrict)
{
    const QImage image = stepEdge(QImage::Format_RGB32);
    // Taken from a first measurement rather than from kStepSharpness, so the threshold equals the
    // value to the last bit.
    const double sharpness = ImageQuality::assess(image, 0, 0, 1).sharpness;
    const QualityReport atThresholds = ImageQuality::assess(image, sharpness, kStepBrightness, kStepBrightness);
    EXPECT_FALSE(atThresholds.hasIssue());

    EXPECT_TRUE(ImageQuality::assess(image, std::nextafter(sharpness, 1e6), 0, 1).isBlurry);
    EXPECT_TRUE(ImageQuality::assess(image, 0, std::nextafter(kStepBrightness, 1.0), 1).isDark);
    EXPECT_TRUE(ImageQuality::assess(image, 0, 0, std::nextafter(kStepBrightness, 0.0)).isBright);
}

// The blur threshold of 1e6 is far above the image's 416.7, so blur would be flagged if it were
// judged. Brightness is 50 / 255, about 0.196: a dark threshold of 1 makes that too dark, and a
// bright threshold of 0 makes it overexposed.
TEST(ImageQuality, BlurIsJudgedOnlyWhereTheExposureIsUsable)
{
    const QImage image = stepEdge(QImage::Format_RGB32);
    const QualityReport dark = ImageQuality::assess(image, 1e6, 1, 1);
    EXPECT_TRUE(dark.isDark);
    EXPECT_FALSE(dark.isBlurry);
    const QualityReport bright = ImageQuality::assess(image, 1e6, 0, 0);
    EXPECT_TRUE(bright.isBright);
    EXPECT_FALSE(bright.isBlurry);
}

TEST(ImageQuality, LargeImageIsMeasuredAtWorkingSize)
{
    // Stripes eight pixels wide become two-pixel stripes at a quarter of the size, where every
    // smoothed pixel is 127.5 grey levels from its neighbours' mean; at full size only the
    // pixels beside an edge would answer.
    QImage image(4096, 3072, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (x / 8) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    const QualityReport report = assessForApplication(image);
    // At full size four of every eight pixels in a row would give |L| = 63.75, a sharpness near
    // 2032 against about 16256 here, so the tolerance of 300 can't hide a missing reduction.
    EXPECT_NEAR(report.sharpness, 127.5 * 127.5, 300.0);
    EXPECT_NEAR(report.brightness, 0.5, 0.01);
}

// A side of 4096 is cut by four to 1024 and the other follows. At that limit 5000 x 1 would be
// less than one row high, so its height is held at 2. Smaller sizes stay as they are, except that
// neither side goes below 2, not even for an empty image.
TEST(ImageQuality, WorkingSizeShrinksTheLongerSideToTheLimit)
{
    const std::pair<QSize, QSize> cases[] = {{{4096, 3072}, {1024, 768}},
                                             {{3072, 4096}, {768, 1024}},
                                             {{500, 400}, {500, 400}},
                                             {{1024, 1024}, {1024, 1024}},
                                             {{1, 1}, {2, 2}},
                                             {{5000, 1}, {1024, 2}},
                                             {{0, 0}, {2, 2}}};
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(ImageQuality::workingSize(size), expected) << size.width() << "x" << size.height();
}

// A missing image isn't called blurry, although a uniform grey one with the same sharpness of 0
// is.
TEST(ImageQuality, NullImageGetsTheUnmeasuredReport)
{
    EXPECT_EQ(assessForApplication(QImage()), (QualityReport{0.0, 0.5, false, false, false}));
}

struct SummaryCase {
    bool isBlurry;
    bool isDark;
    bool isBright;
    const char* summary;
};

TEST(QualityReport, SummaryNamesEachIssueInOrder)
{
    const SummaryCase cases[] = {
        {false, false, false, ""},
        {true, false, false, "This photo looks blurry \u2014 consider retaking."},
        {false, true, false, "This photo too dark \u2014 consider retaking."},
        {false, false, true, "This photo overexposed \u2014 consider retaking."},
        {true, true, false, "This photo looks blurry \u00B7 too dark \u2014 consider retaking."},
        {true, true, true, "This photo looks blurry \u00B7 too dark \u00B7 overexposed \u2014 consider retaking."},
    };
    for (const SummaryCase& c : cases) {
        // Sharpness and brightness are the same in each case, so the text and hasIssue have to
        // follow from the flags alone.
        const QualityReport report{3.0, 0.5, c.isBlurry, c.isDark, c.isBright};
        EXPECT_EQ(report.summary().toStdString(), c.summary);
        EXPECT_EQ(report.hasIssue(), c.isBlurry || c.isDark || c.isBright) << c.summary;
    }
}

} // namespace
} // namespace calipra

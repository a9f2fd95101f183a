/*
 * Alters eleven real photos in code and checks that the quality assessment raises the flag each
 * alteration calls for and no other. Every case pairs a function from image to image with the
 * three flags expected of it, and the test applies that function to each photo before assessing
 * the result against the library's own threshold constants. The altering helpers return new
 * images, so the loaded photo stays as it was.
 */
#include "CalipraKit/Quality/ImageQuality.h"

#include "CalipraKit/tests/CaseName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace calipra {
namespace {

// The real photos: sharp, evenly lit intraoral views and a camera original twice their size.
QStringList realPhotoPaths()
{
    const QDir photos(QStringLiteral(CALIPRA_REAL_PHOTO_DIR));
    QStringList paths;
    // A missing folder lists as empty rather than failing; the count check in the test catches
    // that.
    for (const QString& name : QDir(photos.filePath("intraoral")).entryList({"*.png"}, QDir::Files))
        paths.append(photos.filePath("intraoral/" + name));
    paths.append(photos.filePath("camera-nikon-d90-intraoralFrontal.jpg"));
    return paths;
}

// The change function must return 0 to 255: qRgb keeps only the low eight bits of a channel, so
// 256 would wrap round to 0.
QImage eachChannel(const QImage& image, const std::function<int(int)>& change)
{
    // RGB32 stores each pixel as one QRgb, which the cast of the scan line below relies on.
    QImage changed = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < changed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(changed.scanLine(y));
        for (int x = 0; x < changed.width(); ++x)
            row[x] = qRgb(change(qRed(row[x])), change(qGreen(row[x])), change(qBlue(row[x])));
    }
    return changed;
}

QImage scaledBy(const QImage& image, double gain)
{
    // Clipping at 255 imitates a burnt-out sensor: with a gain of 4, a channel at 63 becomes 252
    // and everything from 64 up becomes 255. There is no lower limit, so the gain must not be
    // negative.
    return eachChannel(image, [gain](int value) { return std::min(255, static_cast<int>(std::lround(value * gain))); });
}

// A Gaussian blur of the given radius (standard deviation) in pixels, as a lens out of focus
// or a moving hand gives, applied along rows and then columns.
QImage gaussianBlurred(const QImage& image, double sigma)
{
    // Three standard deviations hold nearly all of the curve: a sigma of 2 gives a radius of 6 and
    // 13 weights. Sigma must be above zero, or the weight becomes 0 divided by 0.
    const int radius = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<double> weights;
    for (int offset = -radius; offset <= radius; ++offset)
        weights.push_back(std::exp(-offset * offset / (2.0 * sigma * sigma)));
    // Dividing by this sum keeps an even area at its own value, so the blur does not shift the
    // brightness that is assessed too.
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    // Two one-way passes give the square blur at less cost: 26 samples a pixel instead of 169 for
    // a sigma of 2.
    const auto pass = [&](const QImage& from, bool alongRows) {
        QImage to(from.size(), QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
            for (int x = 0; x < width; ++x) {
                double red = 0;
                double green = 0;
                double blue = 0;
                for (int offset = -radius; offset <= radius; ++offset) {
                    // Past the border the edge pixel is repeated, so the full sum of weights still
                    // applies and no dark rim appears.
                    const int sx = alongRows ? std::clamp(x + offset, 0, width - 1) : x;
                    const int sy = alongRows ? y : std::clamp(y + offset, 0, height - 1);
                    const QRgb pixel = reinterpret_cast<const QRgb*>(from.constScanLine(sy))[sx];
                    const double weight = weights[static_cast<std::size_t>(offset + radius)];
                    red += weight * qRed(pixel);
                    green += weight * qGreen(pixel);
                    blue += weight * qBlue(pixel);
                }
                // A weighted mean of channel values cannot leave 0 to 255, so rounding needs no
                // clamp.
                out[x] = qRgb(static_cast<int>(std::lround(red / total)), static_cast<int>(std::lround(green / total)),
                              static_cast<int>(std::lround(blue / total)));
            }
        }
        return to;
    };
    return pass(pass(source, true), false);
}

struct Alteration {
    const char* name;
    std::function<QImage(const QImage&)> apply;
    bool isBlurry;
    bool isDark;
    bool isBright;
};

class RealPhotoQuality : public testing::TestWithParam<Alteration> { };

// Every photo, altered alike, is flagged for that alteration and nothing else.
TEST_P(RealPhotoQuality, FlagsEachAlterationForItsOwnReason)
{
    const Alteration& alteration = GetParam();
    const QStringList paths = realPhotoPaths();
    // A fixed count keeps the loop from passing over an empty or incomplete folder.
    ASSERT_EQ(paths.size(), 11);
    for (const QString& path : paths) {
        const QImage photo(path);
        ASSERT_FALSE(photo.isNull()) << path.toStdString();
        const QualityReport report = ImageQuality::assess(alteration.apply(photo), ImageQuality::kBlurThreshold,
                                                          ImageQuality::kDarkThreshold, ImageQuality::kBrightThreshold);
        // The measured values go into the message, to show how a failing photo scored.
        const std::string where = QFileInfo(path).fileName().toStdString() + " sharpness "
                                  + std::to_string(report.sharpness) + " brightness "
                                  + std::to_string(report.brightness);
        EXPECT_EQ(report.isBlurry, alteration.isBlurry) << where;
        EXPECT_EQ(report.isDark, alteration.isDark) << where;
        EXPECT_EQ(report.isBright, alteration.isBright) << where;
    }
}

// Sharp passes the photo through unchanged, which shows that the flags in the other cases come
// from the alteration. Darkening shrinks contrast and overexposure clips it, yet both expect
// isBlurry to stay false.
INSTANTIATE_TEST_SUITE_P(
    Alterations, RealPhotoQuality,
    testing::Values(
        Alteration{"Sharp", [](const QImage& photo) { return photo; }, false, false, false},
        Alteration{"BlurredByTwoPixels", [](const QImage& photo) { return gaussianBlurred(photo, 2.0); }, true, false,
                   false},
        // About two and a half stops under.
        Alteration{"Darkened", [](const QImage& photo) { return scaledBy(photo, 0.2); }, false, true, false},
        // Two stops over: the teeth and most of the gums burn out to white.
        Alteration{"Overexposed", [](const QImage& photo) { return scaledBy(photo, 4.0); }, false, false, true}),
    CaseName());

} // namespace
} // namespace calipra

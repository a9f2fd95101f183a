#include "Calipra/Editing/MouthTissue.h"

#include <QColor>

namespace calipra::MouthTissue {

namespace {

constexpr int measuredWidth = 64;
// Moist mucosa under a flash is a muted pink to red: skin, wood and fur are more orange, and glaze,
// lacquer or paint of that hue are purer. Pale or shadowed pixels say nothing about their colour.
constexpr int reddestHue = 330;
constexpr int warmestHue = 15;
constexpr double minimumSaturation = 0.2;
constexpr double maximumSaturation = 0.7;
constexpr double minimumValue = 0.25;

} // namespace

double share(const QImage& image)
{
    if (image.isNull())
        return 0.0;
    const QImage small
        = image.scaledToWidth(measuredWidth, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    int tissue = 0;
    for (int y = 0; y < small.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            const QColor colour(row[x]);
            const int hue = colour.hsvHue();
            const bool red = hue >= reddestHue || (hue >= 0 && hue <= warmestHue);
            const double saturation = colour.hsvSaturationF();
            tissue += red && saturation >= minimumSaturation && saturation <= maximumSaturation
                              && colour.valueF() >= minimumValue
                          ? 1
                          : 0;
        }
    }
    return double(tissue) / (small.width() * small.height());
}

} // namespace calipra::MouthTissue

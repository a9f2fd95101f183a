#include "Calipra/Editing/SmileMeasure.h"

#include "Calipra/Editing/internal/PaleColour.h"

#include <algorithm>
#include <vector>

namespace calipra::SmileMeasure {

namespace {

// The mouth region, in face-box widths and heights around the mouth point: the lips of a broad smile fit.
constexpr double mouthWidth = 0.5;
constexpr double mouthHeight = 0.2;
// Enamel is at least this much whiter than the face's median and less saturated than lips and skin.
constexpr double teethWhitenessGain = 1.3;
constexpr double teethMaximumSaturation = 0.3;
// The mouth is measured on about this many pixels across, whatever the photo's size.
constexpr int sampleWidth = 48;

struct Colour {
    double whiteness;
    double saturation;
};

Colour colourOf(QRgb pixel)
{
    return {PaleColour::whiteness(pixel), PaleColour::saturation(pixel)};
}

// The region in pixels of a rectangle normalised to the image with a bottom-left origin.
QRect pixelRegion(const QRectF& normalised, const QSize& size)
{
    return QRectF(normalised.x() * size.width(), (1.0 - normalised.bottom()) * size.height(),
                  normalised.width() * size.width(), normalised.height() * size.height())
        .toAlignedRect()
        .intersected(QRect(QPoint(0, 0), size));
}

std::vector<Colour> sample(const QImage& image, const QRect& region)
{
    std::vector<Colour> colours;
    if (region.isEmpty())
        return colours;
    const QImage small
        = image.copy(region).scaledToWidth(sampleWidth, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x)
            colours.push_back(colourOf(row[x]));
    }
    return colours;
}

double medianWhiteness(std::vector<Colour> colours)
{
    if (colours.empty())
        return 0.0;
    const auto middle = colours.begin() + std::ptrdiff_t(colours.size() / 2);
    std::nth_element(colours.begin(), middle, colours.end(),
                     [](const Colour& a, const Colour& b) { return a.whiteness < b.whiteness; });
    return middle->whiteness;
}

} // namespace

double teethShowing(const QImage& image, const FaceObservation& face)
{
    if (image.isNull() || !face.keypoints)
        return 0.0;
    const QRectF& box = face.boundingBox;
    const QPointF mouth = face.keypoints->mouth;
    const QSizeF mouthSize(mouthWidth * box.width(), mouthHeight * box.height());
    const QRect mouthPixels
        = pixelRegion(QRectF(mouth - QPointF(mouthSize.width(), mouthSize.height()) / 2, mouthSize), image.size());
    const double faceWhiteness = medianWhiteness(sample(image, pixelRegion(box, image.size())));
    const std::vector<Colour> colours = sample(image, mouthPixels);
    if (colours.empty())
        return 0.0;
    const auto teeth = std::count_if(colours.cbegin(), colours.cend(), [&](const Colour& colour) {
        return colour.whiteness > teethWhitenessGain * faceWhiteness && colour.saturation < teethMaximumSaturation;
    });
    return double(teeth) / double(colours.size());
}

} // namespace calipra::SmileMeasure

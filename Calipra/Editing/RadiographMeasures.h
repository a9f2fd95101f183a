#pragma once

#include <QImage>

namespace calipra {

// What tells an X-ray from a photograph, and a panoramic from a lateral cephalogram, read from the
// image alone: a radiograph has no colour, a dark background around bright bone and a broad range of
// greys between; a panoramic is a wide, nearly mirror-symmetric band of both arches, a cephalogram a
// skull in profile, bright over much of the frame and unlike its mirror image.
struct RadiographMeasures {
    // How far the channels differ, 0 for grey (a radiograph, however it was saved) to 1.
    double colourfulness = 1.0;
    // Shares of the image darker than a quarter and brighter than three fifths of full brightness.
    double darkShare = 0.0;
    double brightShare = 0.0;
    // The standard deviation of the brightness, 0–0.5: film shows many greys, not two.
    double toneSpread = 0.0;
    // How much brighter the middle of the frame is than its border, where the background lies.
    double centreLift = 0.0;
    // The correlation of the image with its left–right mirror, −1 to 1: high for a panoramic.
    double mirrorSymmetry = 0.0;
    // The most bright bands stacked down one column of the frame's lower part: the vertebral bodies of
    // the cervical spine below the skull of a cephalogram, four or five with the discs dark between;
    // a panoramic's column crosses a tooth and the jaw's edge, two or three.
    int stackedBands = 0;
    // Width over height.
    double aspect = 1.0;

    // Measures of a null image describe a colourful photo.
    [[nodiscard]] static RadiographMeasures of(const QImage& image);
};

} // namespace calipra

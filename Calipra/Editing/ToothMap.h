#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

namespace calipra {

// A coarse map of where a photo shows teeth: pixels that are bright and nearly colourless against the
// red of gums, lips and tongue and the dark of the mouth. Built on a small copy of the photo, since
// the views differ in the layout of the teeth, not in their detail.
class ToothMap {
public:
    // The map of the image at kWidth columns; an empty map for a null image.
    explicit ToothMap(const QImage& image);

    static constexpr int kWidth = 96;

    [[nodiscard]] bool isEmpty() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool isTooth(int x, int y) const { return m_tooth[std::size_t(y * m_width + x)]; }
    // Brightness 0–1 of a pixel.
    [[nodiscard]] double brightness(int x, int y) const { return m_brightness[std::size_t(y * m_width + x)]; }
    // The pixel's colour on the small copy.
    [[nodiscard]] QRgb colour(int x, int y) const { return m_colour[std::size_t(y * m_width + x)]; }
    // The share of tooth pixels in a region given in fractions of the map (top-left origin).
    [[nodiscard]] double toothShare(const QRectF& region) const;

private:
    void clearBorderConnected(const std::vector<bool>& colourless);

    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_tooth;
    std::vector<float> m_brightness;
    std::vector<QRgb> m_colour;
};

} // namespace calipra

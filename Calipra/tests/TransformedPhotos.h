#pragma once

#include <QImage>
#include <QTransform>

#include <string>

// The same photo as another camera, hand or practice habit would have given it.
namespace transformedPhotos {

enum class Change {
    none,
    mirroredSideways,
    upsideDown,
    turnedHalfWay,
    turnedLeft,
    turnedRight,
    cropped,
    darker,
    brighter
};

inline std::string name(Change change)
{
    switch (change) {
    case Change::none:
        return "AsTaken";
    case Change::mirroredSideways:
        return "MirroredSideways";
    case Change::upsideDown:
        return "UpsideDown";
    case Change::turnedHalfWay:
        return "TurnedHalfWay";
    case Change::turnedLeft:
        return "Turned15Left";
    case Change::turnedRight:
        return "Turned15Right";
    case Change::cropped:
        return "Cropped";
    case Change::darker:
        return "Darker";
    case Change::brighter:
        return "Brighter";
    }
    return {};
}

// Each channel scaled by `gain`, as a shorter or longer exposure would.
inline QImage exposed(const QImage& photo, double gain)
{
    QImage result = photo.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const auto scaled = [gain](int channel) { return std::min(255, int(channel * gain + 0.5)); };
            row[x] = qRgb(scaled(qRed(row[x])), scaled(qGreen(row[x])), scaled(qBlue(row[x])));
        }
    }
    return result;
}

// Turned by `degrees` about its centre and cut to the middle, so that no corner shows the fill.
inline QImage turned(const QImage& photo, double degrees)
{
    const QImage rotated = photo.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    const QSize kept = photo.size() * 0.72;
    return rotated.copy((rotated.width() - kept.width()) / 2, (rotated.height() - kept.height()) / 2, kept.width(),
                        kept.height());
}

inline QImage changed(const QImage& photo, Change change)
{
    switch (change) {
    case Change::none:
        return photo;
    case Change::mirroredSideways:
        return photo.mirrored(true, false);
    case Change::upsideDown:
        return photo.mirrored(false, true);
    case Change::turnedHalfWay:
        return photo.mirrored(true, true);
    case Change::turnedLeft:
        return turned(photo, -15);
    case Change::turnedRight:
        return turned(photo, 15);
    case Change::cropped:
        return photo.copy(photo.width() / 10, photo.height() / 12, photo.width() * 8 / 10, photo.height() * 10 / 12);
    case Change::darker:
        return exposed(photo, 0.6);
    case Change::brighter:
        return exposed(photo, 1.3);
    }
    return photo;
}

} // namespace transformedPhotos

#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>

// Small images whose layout survives lossy coding, so a test can tell how they were turned.
namespace calipra::test::TestImages {

// Red top-left, green top-right, blue bottom-left and white bottom-right quadrants.
inline QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    return image;
}

enum class Quadrant { topLeft, topRight, bottomLeft, bottomRight };

// The colour at the middle of the quadrant, where coding artefacts at the edges cannot reach.
inline QColor colorIn(const QImage& image, Quadrant quadrant)
{
    const bool right = quadrant == Quadrant::topRight || quadrant == Quadrant::bottomRight;
    const bool bottom = quadrant == Quadrant::bottomLeft || quadrant == Quadrant::bottomRight;
    return image.pixelColor(image.width() * (right ? 3 : 1) / 4, image.height() * (bottom ? 3 : 1) / 4);
}

// Equal within what JPEG or HEVC coding changes in a flat area.
inline bool looksLike(const QColor& actual, const QColor& expected)
{
    constexpr int tolerance = 24;
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace calipra::test::TestImages

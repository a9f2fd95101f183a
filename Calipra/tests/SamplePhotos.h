#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

// Photos from Debian's python3-skimage, read where the package installs them.
namespace samplePhotos {

inline QString path(const char* name)
{
    return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/") + QLatin1String(name);
}

// A waist-up portrait, 512 × 512, one frontal face with its eyes near (0.42, 0.21) from the top-left.
inline QImage astronaut()
{
    return QImage(path("astronaut.png"));
}

// The head of the astronaut, 200 × 200, its face about half as wide.
inline QImage astronautHead()
{
    return astronaut().copy(150, 40, 200, 200);
}

// A photographer at a tripod, 512 × 512, grey: a head turned about 60° towards the image's right.
inline QImage cameraman()
{
    return QImage(path("camera.png"));
}

// Photos with no human face: a cat and a cup of coffee.
inline QImage cat()
{
    return QImage(path("chelsea.png"));
}

inline QImage coffee()
{
    return QImage(path("coffee.png"));
}

// The photo beside its mirror image, which puts two faces side by side.
inline QImage besideItsMirror(const QImage& photo)
{
    QImage pair(photo.width() * 2, photo.height(), QImage::Format_RGB32);
    QPainter painter(&pair);
    painter.drawImage(0, 0, photo);
    painter.drawImage(photo.width(), 0, photo.mirrored(true, false));
    return pair;
}

} // namespace samplePhotos

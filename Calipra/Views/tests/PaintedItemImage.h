#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>

// What a painted item draws at its size, on a transparent image.
inline QImage paintedImage(QQuickPaintedItem& item)
{
    QImage image(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

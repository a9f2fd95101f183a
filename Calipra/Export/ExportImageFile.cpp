/*
 * Makes the white bitmap that pages are drawn on and writes finished images as PNG files.
 */
#include "Calipra/Export/ExportImageFile.h"

#include "CalipraKit/Codec/QuickPng.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QtMath>

namespace calipra::ExportImageFile {

std::optional<QImage> canvas(QSize size, int pixelsPerInch)
{
    QImage bitmap(size, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    // Qt stores density per metre: 300 pixels per inch become 11811.
    const int dotsPerMeter = qRound(pixelsPerInch / 0.0254);
    bitmap.setDotsPerMeterX(dotsPerMeter);
    bitmap.setDotsPerMeterY(dotsPerMeter);
    bitmap.fill(Qt::white);
    return bitmap;
}

bool writePNG(const QImage& image, const QString& path)
{
    // Encoding comes first, so a failure here leaves a file already at the path untouched.
    const std::optional<QByteArray> encoded = ImageCodec::encodeQuickPNG(image);
    if (!encoded)
        return false;
    FileAccess::writeAtomically(path, *encoded);
    return true;
}

} // namespace calipra::ExportImageFile

#pragma once

#include "CalipraKit/Codec/ImageFormat.h"
#include "CalipraKit/Codec/Orientation.h"

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QSize>
#include <QString>

#include <optional>

// The image codec's path through Qt's image plugins: JPEG, PNG, TIFF and whatever else Qt reads.
namespace calipra::ImageCodec::QtImageIO {

[[nodiscard]] std::optional<QSize> pixelSize(const QString& path);
[[nodiscard]] std::optional<QImage> decode(QIODevice& device, Orientation orientation);
[[nodiscard]] std::optional<QImage> decodeDownsampled(const QString& path, int maxPixelSize);
// Only for jpeg, png and tiff.
[[nodiscard]] std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality);

} // namespace calipra::ImageCodec::QtImageIO

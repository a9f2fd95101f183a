#pragma once

#include <QImage>
#include <QString>

namespace calipra::ExportImageFile {

enum class Format { jpeg, png };

// Quality of every exported JPEG, on the 0–100 scale.
inline constexpr int kJpegQuality = 95;

// Encodes a rendered page without any metadata and writes it to the path in one step, so a
// failed export leaves no partial file. The only place export bitmaps become files.
[[nodiscard]] bool write(const QImage& image, const QString& path, Format format);

} // namespace calipra::ExportImageFile

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Bitmap pages of the exports: the canvas they are drawn on and the file they become.
namespace calipra::ExportImageFile {

// Quality of every exported JPEG, on the 0–100 scale.
inline constexpr int kJpegQuality = 95;

// A white, opaque RGBA canvas (premultiplied alpha) of the given pixel size; none when it
// cannot be allocated. It claims the density given, in pixels per inch: a page's own, so that a
// layout program places it at its paper's size, or 72 for one laid out for the screen, the
// density readers assume for a file that states none (JPEG and PNG headers cannot leave it out).
[[nodiscard]] std::optional<QImage> canvas(QSize size, int pixelsPerInch);

// Encodes as PNG without metadata and replaces the file in one step, so a failed export leaves
// no partial file: false when it cannot be encoded, FileSystemError when it cannot be written. JPEG pages are encoded
// while they are drawn (ABOExporter::exportJPEG).
[[nodiscard]] bool writePNG(const QImage& image, const QString& path);

} // namespace calipra::ExportImageFile

#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Turns and mirrors the pixels of a photo. Quarter turns are clockwise, any integer, taken
// modulo 4 (-1 is one turn anticlockwise); mirroring comes before turning.
namespace calipra::OrientationBaker {

// Rewrites the file with the transform in its pixels, in the same format, ignoring any
// orientation tag and without metadata other than its ICC profile. A JPEG's compressed image is
// turned losslessly (libjpeg-turbo's transform), less the partial blocks (at most 15 pixels) at an
// edge that would move; other files are decoded and encoded again (HEIF at quality 95, JPEG at 95
// when the file is of another readable type).
// The new file replaces the old one in one rename, so a failure or crash leaves the old file
// as it was. Returns false when nothing could be written; with nothing to do it returns true
// and leaves the file untouched. Never throws.
bool bake(const QString& path, int quarterTurns, bool flipHorizontally, bool flipVertically) noexcept;
// The same, telling why it failed: throws FileSystemError when the file cannot be read or
// written (a full disk among them), and std::runtime_error when it holds no image to transform.
void rewrite(const QString& path, int quarterTurns, bool flipHorizontally, bool flipVertically);

// The transformed image: W x H becomes H x W for odd turns. None when no image of the new size
// can be allocated.
[[nodiscard]] std::optional<QImage> transformed(const QImage& image, int quarterTurns, bool flipHorizontally,
                                                bool flipVertically);

} // namespace calipra::OrientationBaker

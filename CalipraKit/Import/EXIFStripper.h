#pragma once

#include <QByteArray>
#include <QString>

// Removes identifying metadata by decoding the image and encoding its pixels again in the same
// container (JPEG, PNG, TIFF or HEIC/HEIF); a WebP comes out as a JPEG. The result carries no EXIF, GPS, TIFF
// descriptive fields, IPTC, XMP, comments, text chunks or maker notes; only the ICC profile (and the resolution)
// survive. The orientation tag is applied to the pixels, so the stored image is upright without one. JPEG and HEIF are
// encoded at quality 95. Only the first image of a multi-image file is kept.
namespace calipra::EXIFStripper {

// Throws EXIFStripperError: `unreadable` when the data is not a JPEG, PNG, TIFF, HEIC/HEIF or
// WebP image that decodes, `damaged` when it ends early or is corrupt, `tooLarge` when it declares
// more pixels than the codec decodes, `unwritable` when the image cannot be encoded again.
[[nodiscard]] QByteArray strip(const QByteArray& data);

// Reads the whole file first. Throws FileSystemError when it cannot be read, otherwise as above.
[[nodiscard]] QByteArray strip(const QString& path);

} // namespace calipra::EXIFStripper

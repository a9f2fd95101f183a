#pragma once

#include "CalipraKit/Codec/Reorientation.h"

#include <QByteArray>
#include <QString>

// Removes identifying metadata. A JPEG keeps its compressed image as it is (libjpeg-turbo's
// lossless transform) under a plain JFIF header; any other image is decoded and encoded again in
// the same container (PNG, TIFF or HEIC/HEIF; a WebP comes out as a JPEG). The result carries no
// EXIF, GPS, TIFF descriptive fields, IPTC, XMP, comments, text chunks or maker notes; only the
// ICC profile (and a re-encoded image's resolution) survive. The orientation tag is applied to
// the image, so the stored image is upright without one; turning a JPEG whose size is not a
// whole number of its blocks cuts the partial blocks (at most 15 pixels) off the edge that would
// move. HEIF is encoded at quality 95. Only the first image of a multi-image file is kept.
namespace calipra::EXIFStripper {

// Throws EXIFStripperError: `unreadable` when the data is not a JPEG, PNG, TIFF, HEIC/HEIF or
// WebP image that decodes, `damaged` when it ends early or is corrupt, `tooLarge` when it declares
// more pixels than the codec decodes, `unwritable` when the image cannot be encoded again.
[[nodiscard]] QByteArray strip(const QByteArray& data);

// Reads the whole file first. Throws FileSystemError when it cannot be read, otherwise as above.
[[nodiscard]] QByteArray strip(const QString& path);

struct Stripped {
    QByteArray bytes;
    // Whether `change` is in the bytes; when not, the image is only upright.
    bool reoriented = false;
};

// As strip, and a JPEG is then laid down as `change` says in the same lossless pass, which saves
// a second pass over the file for a slot that mirrors its photos. Other images, and a JPEG the
// change would cut more than 15 pixels off, come back upright only, for the caller to change.
[[nodiscard]] Stripped strip(const QByteArray& data, ImageCodec::Reorientation change);

} // namespace calipra::EXIFStripper

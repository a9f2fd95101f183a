#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Photographs out of DICOM files: the pixels as an image file for the codec, and the slot the
// file's view names. Nothing else of the file is kept.
namespace calipra::Dicom::DicomReader {

struct DicomImage {
    // A JPEG: the encapsulated one as it was stored, or the uncompressed pixels encoded.
    QByteArray image;
    // None when the file names no view, or one no slot holds.
    std::optional<ABOSlot> slot;
};

// A DICOM Part 10 file: 128 bytes of preamble, then "DICM".
[[nodiscard]] bool isDicom(const QByteArray& data);

// Reads only the start of the file; false for anything that cannot be read.
[[nodiscard]] bool isDicomFile(const QString& path);

// Throws DicomError when the data is no DICOM file, holds no image, or stores its pixels in a
// form other than JPEG baseline/extended or uncompressed 8-bit RGB or greyscale.
[[nodiscard]] DicomImage read(const QByteArray& data);
// As read; throws FileSystemError when the file cannot be read.
[[nodiscard]] DicomImage readFile(const QString& path);

} // namespace calipra::Dicom::DicomReader

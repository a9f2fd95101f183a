#pragma once

#include "CalipraKit/tests/support/TestImages.h"

#include <QByteArray>
#include <QString>

// Photographs from real cameras (see SOURCES.md beside them), for what synthetic images cannot
// show: a camera's JPEG structure, its metadata, its size.
namespace calipra::test::RealPhotos {

// 2144 × 1424, straight from a Nikon D90 with its EXIF and maker notes.
inline QString cameraJpegPath()
{
    return QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg");
}

// The first `fraction` of the file, as a copy interrupted mid-way leaves it.
inline QByteArray truncated(const QByteArray& bytes, double fraction)
{
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * fraction));
}

} // namespace calipra::test::RealPhotos

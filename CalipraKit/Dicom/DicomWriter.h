#pragma once

#include "CalipraKit/Dicom/DicomPhotograph.h"

#include <QByteArray>
#include <QString>

// DICOM files of clinical photographs: a VL Photographic Image for each photo slot and a
// Secondary Capture Image for each radiograph slot, the JPEG encapsulated unchanged (JPEG
// Baseline transfer syntax), with the view's identifier and codes.
namespace calipra::Dicom::DicomWriter {

// A fresh globally unique identifier ("2.25." and a random UUID as a number), for studies,
// series and instances.
[[nodiscard]] QString newUid();

// Whether the JPEG is one the file can carry unchanged: 8-bit baseline, grey or colour.
[[nodiscard]] bool carriesAsIs(const QByteArray& jpeg);

// The whole file, preamble and meta header included. Throws DicomError when the photograph's
// bytes are no 8-bit baseline JPEG or the file cannot be put together.
[[nodiscard]] QByteArray write(const DicomPhotograph& photograph);

} // namespace calipra::Dicom::DicomWriter

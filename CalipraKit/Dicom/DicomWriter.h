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

// The series of its stage's study that a slot's file belongs to, from 1: the photographs, then the
// panoramic radiograph, then the cephalogram, each of its own modality.
[[nodiscard]] int seriesNumberOf(ABOSlot slot);

// Whether the JPEG is one the file can carry unchanged: 8-bit baseline, grey or colour with its
// chroma subsampled. Colour sampled as finely as brightness (4:4:4) would be YBR_FULL, which no
// photograph or capture object allows: such a photo has to be encoded again.
[[nodiscard]] bool carriesAsIs(const QByteArray& jpeg);

// The whole file, preamble and meta header included. Throws DicomError when the photograph's
// bytes are no 8-bit baseline JPEG or the file cannot be put together.
[[nodiscard]] QByteArray write(const DicomPhotograph& photograph);

} // namespace calipra::Dicom::DicomWriter

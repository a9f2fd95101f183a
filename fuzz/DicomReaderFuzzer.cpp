// The DICOM reader, and the decoder of the image it hands on, on one input.
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomError.h"
#include "CalipraKit/Dicom/DicomReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace calipra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)Dicom::DicomReader::isDicom(bytes);
    try {
        const Dicom::DicomReader::DicomImage dicom = Dicom::DicomReader::read(bytes);
        (void)ImageCodec::decodeChecked(dicom.image);
    } catch (const DicomError&) {
        // Refusing the input is what the reader is for.
    }
    return 0;
}

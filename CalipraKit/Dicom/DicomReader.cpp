/*
 * Takes the photograph and its slot out of a DICOM file held in memory. read checks the signature
 * and the data dictionary, parses the bytes with DCMTK and lets imageOf choose by transfer syntax:
 * JPEG data is joined from its fragments without decoding, while uncompressed pixels are copied
 * into a QImage and encoded as a JPEG. The slot comes from the image comments, where DicomWriter
 * puts the view's identifier.
 */
#include "CalipraKit/Dicom/DicomReader.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Dicom/DicomError.h"
#include "CalipraKit/Dicom/DicomView.h"
#include "CalipraKit/Dicom/internal/DcmtkData.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <QFile>
#include <QImage>

#include <memory>

namespace calipra::Dicom::DicomReader {
namespace {

constexpr qsizetype kPreambleBytes = 128;

// The encapsulated image of the first frame: every fragment after the offset table, in order.
QByteArray encapsulatedFrame(DcmPixelData& pixelData, E_TransferSyntax syntax)
{
    DcmPixelSequence* sequence = nullptr;
    if (pixelData.getEncapsulatedRepresentation(syntax, nullptr, sequence).bad() || sequence == nullptr)
        throw DicomError("the DICOM file's image could not be read");
    QByteArray jpeg;
    // Item 0 is the offset table, so the image data starts at 1; a sequence with nothing after the
    // table gives an empty array.
    for (unsigned long index = 1; index < sequence->card(); ++index) {
        DcmPixelItem* fragment = nullptr;
        Uint8* bytes = nullptr;
        if (sequence->getItem(fragment, index).bad() || fragment->getUint8Array(bytes).bad())
            throw DicomError("the DICOM file's image could not be read");
        jpeg.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(fragment->getLength()));
    }
    return jpeg;
}

// Uncompressed 8-bit pixels, RGB (interleaved or by plane) or MONOCHROME2, as a JPEG for the codec.
QByteArray nativeImage(DcmDataset& data)
{
    Uint16 rows = 0;
    Uint16 columns = 0;
    Uint16 samples = 0;
    Uint16 bitsAllocated = 0;
    Uint16 planar = 0;
    // The results go unchecked because a missing attribute leaves 0: rows, columns, samples and
    // bits then fail the test below, and a missing planar configuration means interleaved.
    data.findAndGetUint16(DCM_Rows, rows);
    data.findAndGetUint16(DCM_Columns, columns);
    data.findAndGetUint16(DCM_SamplesPerPixel, samples);
    data.findAndGetUint16(DCM_BitsAllocated, bitsAllocated);
    data.findAndGetUint16(DCM_PlanarConfiguration, planar);
    const QString photometric = Dcmtk::text(data, DCM_PhotometricInterpretation);
    const bool rgb = samples == 3 && photometric == QLatin1String("RGB");
    const bool grey = samples == 1 && photometric == QLatin1String("MONOCHROME2");
    if (bitsAllocated != 8 || !(rgb || grey) || rows == 0 || columns == 0)
        throw DicomError("the DICOM file's pixels are in a form that cannot be read");
    // Comes before the pixels are fetched and the QImage is allocated, so a huge declared size
    // costs no memory here.
    if (ImageCodec::exceedsPixelLimit(columns, rows))
        throw DicomError("the DICOM file's image declares more pixels than any camera takes");
    const Uint8* pixels = nullptr;
    unsigned long count = 0;
    // Widened before multiplying: 65535 by 65535 does not fit in an int.
    const qsizetype plane = static_cast<qsizetype>(rows) * columns;
    // More bytes than needed are accepted, since DICOM pads values to an even length; fewer would
    // let the loop below read past the end.
    if (data.findAndGetUint8Array(DCM_PixelData, pixels, &count).bad() || pixels == nullptr
        || static_cast<qsizetype>(count) < plane * samples)
        throw DicomError("the DICOM file's pixels are missing or cut short");
    QImage image(columns, rows, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull())
        throw DicomError("the DICOM file's image is too large to open");
    for (int y = 0; y < rows; ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype x = 0; x < columns * samples; ++x) {
            // x counts samples, not pixels. In an RGB image 4 wide and 2 high, y = 1 and x = 5
            // give pixel 5, sample 2: byte 5 * 3 + 2 = 17 when interleaved, or 2 * 8 + 5 = 21 when
            // stored by plane.
            const qsizetype pixel = static_cast<qsizetype>(y) * columns + x / samples;
            line[x]
                = planar == 1 && rgb ? pixels[(x % samples) * plane + pixel] : pixels[pixel * samples + x % samples];
        }
    }
    const std::optional<QByteArray> jpeg
        = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 95, ImageCodec::ChromaSampling{1, 1});
    if (!jpeg)
        throw DicomError("the DICOM file's image could not be encoded");
    return *jpeg;
}

QByteArray imageOf(DcmFileFormat& file)
{
    DcmDataset& data = *file.getDataset();
    DcmElement* element = nullptr;
    if (data.findAndGetElement(DCM_PixelData, element).bad() || element == nullptr)
        throw DicomError("the DICOM file holds no image");
    auto& pixelData = static_cast<DcmPixelData&>(*element);
    // The syntax the file was read in, which tells how the pixel bytes are stored.
    const E_TransferSyntax syntax = data.getOriginalXfer();
    if (syntax == EXS_JPEGProcess1 || syntax == EXS_JPEGProcess2_4)
        return encapsulatedFrame(pixelData, syntax);
    // Other encapsulated forms stop here, so nativeImage gets only uncompressed data.
    if (DcmXfer(syntax).isEncapsulated())
        throw DicomError("the DICOM file's image is compressed in a form other than JPEG");
    return nativeImage(data);
}

} // namespace

bool isDicom(const QByteArray& data)
{
    // Data too short for the signature gives a shorter or empty slice, which compares unequal.
    return data.mid(kPreambleBytes, 4) == "DICM";
}

bool isDicomFile(const QString& path)
{
    try {
        const std::unique_ptr<QFile> file = FileAccess::openRegularFile(path);
        return isDicom(file->read(kPreambleBytes + 4));
    } catch (const FileSystemError&) {
        return false;
    }
}

DicomImage readFile(const QString& path)
{
    return read(FileAccess::readAll(path));
}

DicomImage read(const QByteArray& data)
{
    if (!isDicom(data))
        throw DicomError("the file is not a DICOM file");
    if (!Dcmtk::dictionaryLoaded())
        throw DicomError("the DICOM data dictionary of DCMTK could not be loaded");
    DcmInputBufferStream stream;
    // The stream reads from the caller's bytes without copying them, so data must stay alive and
    // unchanged while the file is parsed.
    stream.setBuffer(data.constData(), static_cast<offile_off_t>(data.size()));
    // Tells the parser that all input is present and no further buffer will follow.
    stream.setEos();
    DcmFileFormat file;
    file.transferInit();
    // EXS_Unknown leaves it to DCMTK to find out the transfer syntax.
    const OFCondition status = file.read(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength);
    file.transferEnd();
    if (status.bad())
        throw DicomError("the DICOM file is damaged and cannot be read");
    const QString comments = Dcmtk::text(*file.getDataset(), DCM_ImageComments);
    // Only the part before the first caret counts: "EV15^Full Face" gives "EV15". Comments that
    // match no view leave the slot empty and the image is still returned.
    return {imageOf(file), slotOfView(comments.section(QLatin1Char('^'), 0, 0).trimmed())};
}

} // namespace calipra::Dicom::DicomReader

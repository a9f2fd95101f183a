/*
 * Wraps one JPEG into a complete DICOM file held in memory. write() first checks that the JPEG can
 * be carried and that the attribute dictionary is there, then passes one dataset through helpers
 * that each fill in a group of attributes, adds the pixels and turns the result into bytes. The
 * helpers share nothing but that dataset, which DCMTK keeps sorted by tag, so their order is free
 * as long as all have run before serialised(). A failed DCMTK condition becomes a DicomError, so a
 * half-built file is not returned.
 */
#include "CalipraKit/Dicom/DicomWriter.h"

#include "CalipraKit/Dicom/DicomError.h"
#include "CalipraKit/Dicom/DicomView.h"
#include "CalipraKit/Dicom/internal/DcmtkData.h"
#include "CalipraKit/Dicom/internal/JpegFrame.h"

#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <QUuid>

#include <memory>
#include <vector>

namespace calipra::Dicom::DicomWriter {
namespace {

// The profile's concept for the conditions in the acquisition context.
const CodedConcept kFunctionalCondition{"130324", "DCM", "Functional condition present during acquisition"};

// Short strings (SH) hold at most 16 characters; long strings (LO) and each group of a person's
// name (PN) at most 64.
constexpr qsizetype kShortStringLength = 16;
constexpr qsizetype kLongStringLength = 64;

// Text goes in as UTF-8, which must agree with the character set that putPatientAndStudy declares.
// An empty value still creates the attribute, just without content.
void put(DcmItem& item, const DcmTagKey& tag, const QString& value)
{
    if (item.putAndInsertString(tag, value.toUtf8().constData()).bad())
        throw DicomError("an attribute of the DICOM file could not be set");
}

void put(DcmItem& item, const DcmTagKey& tag, const char* value)
{
    put(item, tag, QString::fromUtf8(value));
}

// For attributes stored as binary 16-bit numbers. Series and instance numbers are decimal text in
// DICOM and go through put() instead.
void putNumber(DcmItem& item, const DcmTagKey& tag, Uint16 value)
{
    if (item.putAndInsertUint16(tag, value).bad())
        throw DicomError("an attribute of the DICOM file could not be set");
}

// Creates the sequence if the parent has none yet, so repeated calls collect items in one sequence
// in call order. The parent owns the returned item.
DcmItem& appendItem(DcmItem& parent, const DcmTagKey& sequence)
{
    DcmItem* item = nullptr;
    // -2 appends a new item.
    if (parent.findOrCreateSequenceItem(sequence, item, -2).bad() || item == nullptr)
        throw DicomError("a sequence of the DICOM file could not be built");
    return *item;
}

// Returns the new item so that a modifier code can be nested inside the code it qualifies, as
// putView does.
DcmItem& appendCode(DcmItem& parent, const DcmTagKey& sequence, const CodedConcept& code)
{
    DcmItem& item = appendItem(parent, sequence);
    put(item, DCM_CodeValue, code.value);
    put(item, DCM_CodingSchemeDesignator, code.scheme);
    put(item, DCM_CodeMeaning, code.meaning);
    return item;
}

bool isRadiograph(ABOSlot slot)
{
    return region(slot) == ABORegion::radiograph;
}

// Radiographs come into the library as image files, scanned or exported from the X-ray unit's
// software, without the exposure and detector facts a DX object needs: the Secondary Capture
// object is what DICOM has for an image converted that way.
void putKind(DcmItem& data, const DicomPhotograph& photograph)
{
    if (!isRadiograph(photograph.slot)) {
        put(data, DCM_SOPClassUID, UID_VLPhotographicImageStorage);
        put(data, DCM_Modality, "XC");
        return;
    }
    // A secondary capture also has to say how the image was converted, which a photograph does
    // not, hence the early return above.
    put(data, DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    put(data, DCM_Modality, photograph.slot == ABOSlot::panoramic ? "PX" : "DX");
    put(data, DCM_ConversionType, "WSD");
}

QString seriesDescription(const DicomPhotograph& photograph)
{
    if (!isRadiograph(photograph.slot))
        return photograph.stage + QStringLiteral(" photographs");
    return photograph.stage
           + (photograph.slot == ABOSlot::panoramic ? QStringLiteral(" panoramic radiograph")
                                                    : QStringLiteral(" cephalogram"));
}

// The confidentiality profile an anonymised file follows, and the option under which it keeps
// its dates: a treatment is followed over years, and its stages are told apart by when.
const CodedConcept kBasicConfidentialityProfile{"113100", "DCM", "Basic Application Confidentiality Profile"};
const CodedConcept kRetainedFullDates{"113106", "DCM", "Retain Longitudinal Temporal Information Full Dates Option"};

void putIdentity(DcmItem& data, const DicomPhotograph& photograph)
{
    // The substitution happens here, so a patientName still set on an anonymised photograph does
    // not reach the file.
    const QString name = photograph.identityRemoved ? photograph.patientCode : photograph.patientName;
    put(data, DCM_PatientName, name.left(kLongStringLength));
    put(data, DCM_PatientID, photograph.patientCode.left(kLongStringLength));
    const bool toldBirthDate = photograph.birthDate && !photograph.identityRemoved;
    // An unknown or withheld date is written as an attribute without a value rather than omitted.
    put(data, DCM_PatientBirthDate,
        toldBirthDate ? photograph.birthDate->toString(QStringLiteral("yyyyMMdd")) : QString());
    put(data, DCM_PatientSex, "");
    if (!photograph.identityRemoved)
        return;
    // These attributes only state what was done. The JPEG goes in untouched, so the eye bars must
    // already be in its pixels when identityRemoved is set.
    put(data, DCM_PatientIdentityRemoved, "YES");
    put(data, DCM_DeidentificationMethod, "Name, birth date and notes removed; eye bars on faces");
    appendCode(data, DCM_DeidentificationMethodCodeSequence, kBasicConfidentialityProfile);
    appendCode(data, DCM_DeidentificationMethodCodeSequence, kRetainedFullDates);
}

void putPatientAndStudy(DcmItem& data, const DicomPhotograph& photograph)
{
    put(data, DCM_SpecificCharacterSet, "ISO_IR 192");
    putIdentity(data, photograph);
    const QString date = photograph.acquired ? photograph.acquired->toString(QStringLiteral("yyyyMMdd")) : QString();
    const QString time = photograph.acquired ? photograph.acquired->toString(QStringLiteral("HHmmss")) : QString();
    put(data, DCM_StudyInstanceUID, photograph.studyUid);
    put(data, DCM_StudyDate, date);
    put(data, DCM_StudyTime, time);
    put(data, DCM_ReferringPhysicianName, "");
    // The study ID is the shorter field: a stage name of 20 characters loses its last 4 here but
    // stays whole in the study description.
    put(data, DCM_StudyID, photograph.stage.left(kShortStringLength));
    put(data, DCM_AccessionNumber, "");
    put(data, DCM_StudyDescription, photograph.stage.left(kLongStringLength));
    put(data, DCM_SeriesInstanceUID, photograph.seriesUid);
    put(data, DCM_SeriesNumber, QString::number(photograph.seriesNumber));
    put(data, DCM_SeriesDescription, seriesDescription(photograph).left(kLongStringLength));
    put(data, DCM_Manufacturer, "");
    // Without an import time the study date and time above stay present but empty, while these
    // three are omitted. The combined value is plain concatenation: 20240307 and 143005 give
    // 20240307143005.
    if (photograph.acquired) {
        put(data, DCM_ContentDate, date);
        put(data, DCM_ContentTime, time);
        put(data, DCM_AcquisitionDateTime, date + time);
    }
}

// Here photograph is a flag, false for radiographs, not the struct the other helpers take.
void putView(DcmItem& data, const DicomView& view, bool photograph)
{
    put(data, DCM_ImageComments,
        QStringLiteral("%1^%2").arg(QLatin1String(view.identifier), QLatin1String(view.meaning)));
    put(data, DCM_ImageLaterality, view.laterality);
    put(data, DCM_PatientOrientation, "");
    DcmItem& region = appendCode(data, DCM_AnatomicRegionSequence, view.anatomicRegion);
    // The modifier belongs inside the region's item, not in the dataset: IV01 becomes the jaw
    // region with buccal nested in it.
    if (view.anatomicRegionModifier)
        appendCode(region, DCM_AnatomicRegionModifierSequence, *view.anatomicRegionModifier);
    // Radiographs end here, with anatomy and laterality but no view code or acquisition context.
    if (!photograph)
        return;
    DcmItem& viewCode = appendCode(data, DCM_ViewCodeSequence, view.acquisitionView);
    if (view.imageView)
        appendCode(viewCode, DCM_ViewModifierCodeSequence, *view.imageView);
    // Inserted empty first so that the sequence exists even for a view without conditions; the
    // loop then appends to it.
    if (data.insertEmptyElement(DCM_AcquisitionContextSequence).bad())
        throw DicomError("a sequence of the DICOM file could not be built");
    // One item per condition, each under the same concept name: EV15 yields two, lips relaxed and
    // centric occlusion.
    for (const CodedConcept& condition : view.conditions) {
        DcmItem& context = appendItem(data, DCM_AcquisitionContextSequence);
        put(context, DCM_ValueType, "CODE");
        appendCode(context, DCM_ConceptNameCodeSequence, kFunctionalCondition);
        appendCode(context, DCM_ConceptCodeSequence, condition);
    }
}

void putImage(DcmItem& data, const DicomPhotograph& photograph, const JpegFrame& frame)
{
    put(data, DCM_InstanceNumber, QString::number(photograph.instanceNumber));
    // The backslash separates the two values of the attribute.
    put(data, DCM_ImageType, photograph.edited ? "DERIVED\\PRIMARY" : "ORIGINAL\\PRIMARY");
    put(data, DCM_BurnedInAnnotation, "NO");
    put(data, DCM_LossyImageCompression, "01");
    put(data, DCM_LossyImageCompressionMethod, "ISO_10918_1");
    const bool colour = frame.components == 3;
    putNumber(data, DCM_SamplesPerPixel, static_cast<Uint16>(frame.components));
    // The colour space and sampling the JPEG decoder gives, as the JPEG Baseline syntax asks.
    put(data, DCM_PhotometricInterpretation, colour ? "YBR_FULL_422" : "MONOCHROME2");
    // How samples are interleaved has a meaning only with more than one sample per pixel, so grey
    // images omit it.
    if (colour)
        putNumber(data, DCM_PlanarConfiguration, 0);
    // A JPEG frame header stores both dimensions in 16 bits, so the casts lose nothing.
    putNumber(data, DCM_Rows, static_cast<Uint16>(frame.height));
    putNumber(data, DCM_Columns, static_cast<Uint16>(frame.width));
    putNumber(data, DCM_BitsAllocated, 8);
    putNumber(data, DCM_BitsStored, 8);
    // The high bit is always one less than the bits stored; the 0 below marks the samples as
    // unsigned.
    putNumber(data, DCM_HighBit, 7);
    putNumber(data, DCM_PixelRepresentation, 0);
}

void putPixels(DcmItem& data, const QByteArray& jpeg)
{
    auto sequence = std::make_unique<DcmPixelSequence>(DCM_PixelSequenceTag);
    // An empty basic offset table: one frame starts at the first fragment.
    sequence->insert(new DcmPixelItem(DCM_PixelItemTag));
    DcmOffsetList offsets;
    // Fragment size 0: the whole JPEG in one fragment.
    if (sequence
            ->storeCompressedFrame(offsets, reinterpret_cast<Uint8*>(const_cast<char*>(jpeg.constData())),
                                   static_cast<Uint32>(jpeg.size()), 0)
            .bad())
        throw DicomError("the JPEG could not be put into the DICOM file");
    auto pixelData = std::make_unique<DcmPixelData>(DCM_PixelData);
    // The pixel data takes over the sequence here, so the smart pointer has to let go of it.
    pixelData->putOriginalRepresentation(EXS_JPEGProcess1, nullptr, sequence.release());
    if (data.insert(pixelData.get(), true).bad())
        throw DicomError("the JPEG could not be put into the DICOM file");
    // The dataset owns the element only once the insert has succeeded. Releasing after the check
    // lets the smart pointer free it on failure.
    static_cast<void>(pixelData.release());
}

QByteArray serialised(DcmFileFormat& file)
{
    constexpr offile_off_t kChunkBytes = 1 << 20;
    std::vector<char> chunk(kChunkBytes);
    DcmOutputBufferStream stream(chunk.data(), kChunkBytes);
    QByteArray bytes;
    // write() resumes where it stopped, so the transfer is initialised once before the loop and
    // ended once after it, not per chunk.
    file.transferInit();
    OFCondition status;
    do {
        status = file.write(stream, EXS_JPEGProcess1, EET_ExplicitLength, nullptr);
        void* written = nullptr;
        offile_off_t length = 0;
        // Hands over what the chunk holds and empties it for the next round. The bytes must be
        // copied out before write() fills the same memory again.
        stream.flushBuffer(written, length);
        bytes.append(static_cast<const char*>(written), static_cast<qsizetype>(length));
    } while (status == EC_StreamNotifyClient);
    file.transferEnd();
    // A full buffer is itself reported as a bad condition, so the status can be judged only after
    // the loop.
    if (status.bad())
        throw DicomError("the DICOM file could not be put together");
    return bytes;
}

// The decimal digits of a 128-bit number held as 16 big-endian bytes.
QString decimal(QByteArray number)
{
    QString digits;
    bool zero = false;
    // Long division by ten in base 256; each pass yields the lowest remaining digit. Trailing
    // bytes 1, 0 (256) leave 25 remainder 6, then 2 remainder 5, then 0 remainder 2, giving "256".
    // The loop runs at least once, so zero gives "0".
    while (!zero) {
        int remainder = 0;
        zero = true;
        for (char& byte : number) {
            const int value = remainder * 256 + static_cast<unsigned char>(byte);
            // The remainder is at most 9, so value is at most 9 * 256 + 255 = 2559 and the
            // quotient, at most 255, fits the byte.
            byte = static_cast<char>(value / 10);
            remainder = value % 10;
            zero = zero && byte == 0;
        }
        digits.prepend(QChar(u'0' + remainder));
    }
    return digits;
}

} // namespace

QString newUid()
{
    // A 128-bit number has at most 39 digits, so the result is at most 44 characters, within the
    // 64 a UID may have.
    return QStringLiteral("2.25.") + decimal(QUuid::createUuid().toRfc4122());
}

// write() does not call this: it takes the number from the photograph, so whoever fills in
// seriesNumber has to get it here.
int seriesNumberOf(ABOSlot slot)
{
    if (!isRadiograph(slot))
        return 1;
    return slot == ABOSlot::panoramic ? 2 : 3;
}

bool carriesAsIs(const QByteArray& jpeg)
{
    const std::optional<JpegFrame> frame = baselineFrameOf(jpeg);
    // Grey has no chroma to subsample, so one component is enough. Colour must be subsampled
    // because putImage declares YBR_FULL_422.
    return frame && (frame->components == 1 || frame->chromaSubsampled);
}

QByteArray write(const DicomPhotograph& photograph)
{
    const std::optional<JpegFrame> frame = baselineFrameOf(photograph.jpeg);
    if (!frame || !carriesAsIs(photograph.jpeg))
        throw DicomError("the photo is not a baseline JPEG that DICOM can carry as it is");
    if (!Dcmtk::dictionaryLoaded())
        throw DicomError("the DICOM data dictionary of DCMTK could not be loaded");
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    putKind(data, photograph);
    // Drawn afresh on each call, so writing the same photograph twice gives two distinct
    // instances.
    put(data, DCM_SOPInstanceUID, newUid());
    putPatientAndStudy(data, photograph);
    putView(data, viewOf(photograph.slot), !isRadiograph(photograph.slot));
    putImage(data, photograph, *frame);
    putPixels(data, photograph.jpeg);
    return serialised(file);
}

} // namespace calipra::Dicom::DicomWriter

/*
 * Brings one photo from a file into the library. A caller first has classify score the file's
 * pixels, then passes the chosen slot to importRecord, which wraps copyIntoLibrary and turns its
 * exceptions into a result. The copy comes before the crop, because the crop is worked out from
 * the stored file. The functions share no state, so everything they need arrives as arguments.
 */
#include "Calipra/App/PhotoIntake.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/Editing/FaceDetector.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomReader.h"
#include "CalipraKit/Geometry/CropGeometry.h"

#include <exception>

namespace calipra::PhotoIntake {

namespace {

// The slot a DICOM photograph's view names is certain; without one its pixels are classified.
std::optional<PhotoClassification> classifyDicom(const QString& path, const SlotClassifier& classifier)
{
    try {
        const Dicom::DicomReader::DicomImage dicom = Dicom::DicomReader::readFile(path);
        // The named slot gets the full score of 1.0 and the features stay empty, since no pixels
        // are decoded on this path.
        if (dicom.slot)
            return PhotoClassification{SlotScores{{*dicom.slot, 1.0}}, {}};
        const std::optional<QImage> image = ImageCodec::decode(dicom.image);
        if (!image)
            return std::nullopt;
        return classifier.classify(
            image->scaled(kAnalysisPixelSize, kAnalysisPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception&) {
        // Any standard exception from reading, decoding or classifying ends here, so one bad file
        // yields no classification instead of stopping its caller.
        return std::nullopt;
    }
}

} // namespace

std::optional<PhotoClassification> classify(const QString& path, const SlotClassifier& classifier)
{
    if (Dicom::DicomReader::isDicomFile(path))
        return classifyDicom(path, classifier);
    const std::optional<QImage> image = ImageCodec::decodeDownsampled(path, kAnalysisPixelSize);
    if (!image)
        return std::nullopt;
    return classifier.classify(*image);
}

IntakeResult importRecord(const ImportService& importer, const QString& path, std::optional<ABOSlot> slot,
                          const AutoCropSettings& settings)
{
    try {
        return {copyIntoLibrary(importer, path, slot, settings), {}};
    } catch (const std::exception& error) {
        // Only a failed write into the library directory carries a reason. Any other failure
        // returns an empty result, which PhotoPlacement::file counts as unreadable, not as
        // unsaved.
        if (WriteFailure::isWriteInto(error, importer.libraryDirectory()))
            return {std::nullopt, WriteFailure::reason(error)};
        return {};
    }
}

PhotoRecord copyIntoLibrary(const ImportService& importer, const QString& path, std::optional<ABOSlot> slot,
                            const AutoCropSettings& settings)
{
    PhotoRecord record = importer.importPhoto(path, slot);
    // Photos without a slot have no target ratio, and radiographs are left as imported.
    if (!settings.enabled || !slot || region(*slot) == ABORegion::radiograph)
        return record;
    if (const std::optional<QString> stored = LibraryLayout::photoPath(importer.libraryDirectory(), record.fileRef))
        record.crop = automaticCrop(*stored, *slot, settings.ratio(*slot));
    return record;
}

CropRect automaticCrop(const QString& storedPath, ABOSlot slot, double targetAspect)
{
    // The stored file carries no orientation tag, so its header size is the size of its pixels.
    const std::optional<QSize> size = ImageCodec::pixelSize(storedPath);
    if (!size)
        return CropRect::full();
    // The face is sought in a reduced decode while the crop uses the full pixel size. This works
    // because the face centre is a fraction of the image, not a pixel position. An extraoral photo
    // without a face falls through to the centred crop.
    if (region(slot) == ABORegion::extraoral) {
        const std::optional<QImage> image = ImageCodec::decodeDownsampled(storedPath, kAnalysisPixelSize);
        if (!image)
            return CropRect::full();
        if (const std::optional<QPointF> face = faceCentre(*image)) {
            return CropGeometry::faceCenteredCrop(size->width(), size->height(), targetAspect, face->x(), face->y());
        }
    }
    return CropGeometry::centeredCrop(size->width(), size->height(), targetAspect);
}

std::optional<QPointF> faceCentre(const QImage& image)
{
    const QList<FaceObservation> faces = FaceDetector::detectFaces(image);
    if (faces.isEmpty())
        return std::nullopt;
    const QRectF& box = faces.first().boundingBox;
    // The detector's box measures y from the bottom edge, so it is flipped: a centre at 0.7 from
    // the bottom becomes 0.3 from the top.
    return QPointF(box.center().x(), 1.0 - box.center().y());
}

} // namespace calipra::PhotoIntake

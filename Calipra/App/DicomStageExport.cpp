#include "Calipra/App/DicomStageExport.h"

#include "Calipra/App/ExportImages.h"
#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomWriter.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QDir>


namespace calipra::DicomStageExport {
namespace {

// The quality of every exported JPEG.
constexpr int kJpegQuality = 95;

bool isAsStored(const PhotoRecord& photo)
{
    return photo.crop == CropRect::full() && photo.rotationQuarterTurns % 4 == 0 && !photo.flippedHorizontally
           && !photo.flippedVertically && photo.annotations.isEmpty();
}

// The stored file when it can go in unchanged; the finished photo otherwise. None when the
// photo cannot be read or encoded.
std::optional<QByteArray> jpegOf(const QString& storedPath, const PhotoRecord& photo, bool anonymise, bool& edited)
{
    edited = anonymise || !isAsStored(photo);
    if (!edited) {
        QByteArray stored = FileAccess::readAll(storedPath);
        if (Dicom::DicomWriter::carriesAsIs(stored))
            return stored;
    }
    const std::optional<QImage> finished = ExportImages::forExport(storedPath, photo, anonymise);
    return finished ? ImageCodec::encode(*finished, ImageCodec::ImageFormat::jpeg, kJpegQuality) : std::nullopt;
}

bool writeSlot(const Stage& stage, const Dicom::DicomPhotograph& shared, ABOSlot slot, const QString& path)
{
    const std::optional<PhotoRecord> photo = stage.series.photo(slot);
    const std::optional<QString> storedPath
        = photo ? LibraryLayout::photoPath(stage.photoDirectory, photo->fileRef) : std::nullopt;
    if (!storedPath)
        return false;
    Dicom::DicomPhotograph photograph = shared;
    photograph.slot = slot;
    photograph.instanceNumber = static_cast<int>(slot) + 1;
    const std::optional<QByteArray> jpeg = jpegOf(*storedPath, *photo, stage.anonymise, photograph.edited);
    if (!jpeg)
        return false;
    photograph.jpeg = *jpeg;
    FileAccess::writeAtomically(path, Dicom::DicomWriter::write(photograph));
    return true;
}

} // namespace

QString fileName(const QString& patientCode, const QString& stage, ABOSlot slot)
{
    return QStringLiteral("%1_%2_%3_%4.dcm")
        .arg(BatchExporter::fileSafe(patientCode), BatchExporter::hyphenateUnsafe(stage))
        .arg(static_cast<int>(slot) + 1, 2, 10, QLatin1Char('0'))
        .arg(rawValue(slot));
}

QList<std::function<bool()>> writes(const Stage& stage, const QString& folder)
{
    // One study for the stage, holding the stage's one series.
    Dicom::DicomPhotograph shared;
    shared.patientCode = stage.patientCode;
    shared.patientName = stage.patientName;
    shared.stage = stage.series.stage.rawValue;
    shared.studyUid = Dicom::DicomWriter::newUid();
    shared.seriesUid = Dicom::DicomWriter::newUid();
    shared.seriesNumber = stage.seriesNumber;
    QList<std::function<bool()>> all;
    for (const ABOSlot slot : stage.series.filledSlots()) {
        const QString path = QDir(folder).filePath(fileName(stage.patientCode, shared.stage, slot));
        all.append([stage, shared, slot, path] { return writeSlot(stage, shared, slot, path); });
    }
    return all;
}

} // namespace calipra::DicomStageExport

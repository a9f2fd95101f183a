/*
 * Turns one stage into a list of deferred writes, one DICOM file each. The values common to the
 * stage are filled in once, then copied per photo with its series number and UID, so building the
 * list touches no photo. When a write runs, it looks up the slot's photo, takes the stored JPEG or
 * encodes the finished photo, and writes the object in one atomic step.
 */
#include "Calipra/App/DicomStageExport.h"

#include "Calipra/App/ExportImages.h"
#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomWriter.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QMap>


namespace calipra::DicomStageExport {
namespace {

// The quality of every exported JPEG, and the finest colour sampling the objects allow.
constexpr int kJpegQuality = 95;
constexpr ImageCodec::ChromaSampling k422{2, 1};

// Turns are compared modulo 4, so a photo turned 4 or -4 quarters counts as unturned.
bool isAsStored(const PhotoRecord& photo)
{
    return photo.crop == CropRect::full() && photo.rotationQuarterTurns % 4 == 0 && !photo.flippedHorizontally
           && !photo.flippedVertically && photo.annotations.isEmpty();
}

// The stored file when it can go in unchanged; the finished photo otherwise. None when the
// photo cannot be read or encoded.
std::optional<QByteArray> jpegOf(const QString& storedPath, const PhotoRecord& photo, bool anonymise, bool& edited)
{
    // Set before the bytes are chosen: a stored file that merely has to be encoded again is not
    // marked as edited, while an anonymised one is marked whether or not a face was found.
    edited = anonymise || !isAsStored(photo);
    if (!edited) {
        QByteArray stored = FileAccess::readAll(storedPath);
        if (Dicom::DicomWriter::carriesAsIs(stored))
            return stored;
    }
    const std::optional<QImage> finished = ExportImages::forExport(storedPath, photo, anonymise);
    return finished ? ImageCodec::encode(*finished, ImageCodec::ImageFormat::jpeg, kJpegQuality, k422) : std::nullopt;
}

bool writeSlot(const Stage& stage, const Dicom::DicomPhotograph& shared, ABOSlot slot, const QString& path)
{
    const std::optional<PhotoRecord> photo = stage.series.photo(slot);
    const std::optional<QString> storedPath
        = photo ? LibraryLayout::photoPath(stage.photoDirectory, photo->fileRef) : std::nullopt;
    // An empty slot, or a file name that gives no path, makes the write report false rather than
    // throw.
    if (!storedPath)
        return false;
    Dicom::DicomPhotograph photograph = shared;
    photograph.slot = slot;
    photograph.instanceNumber = static_cast<int>(slot) + 1;
    const std::optional<QByteArray> jpeg = jpegOf(*storedPath, *photo, stage.patient.anonymised, photograph.edited);
    if (!jpeg)
        return false;
    photograph.jpeg = *jpeg;
    FileAccess::writeAtomically(path, Dicom::DicomWriter::write(photograph));
    return true;
}

} // namespace

QString fileName(const QString& patientCode, const QString& stage, ABOSlot slot)
{
    // The slot's number is its enum value plus one, padded to two digits: value 8 gives "09". It
    // equals the instance number set in writeSlot.
    return QStringLiteral("%1_%2_%3_%4.dcm")
        .arg(BatchExporter::fileSafe(patientCode), BatchExporter::hyphenateUnsafe(stage))
        .arg(static_cast<int>(slot) + 1, 2, 10, QLatin1Char('0'))
        .arg(rawValue(slot));
}

QList<std::function<bool()>> writes(const Stage& stage, const QString& folder)
{
    // One study for the stage, with a series for each modality in it.
    Dicom::DicomPhotograph shared;
    shared.patientCode = stage.patient.code;
    shared.patientName = stage.patient.displayName.value_or(QString());
    shared.birthDate = stage.patient.dateOfBirth;
    shared.identityRemoved = stage.patient.anonymised;
    // The date is held in seconds and Qt wants milliseconds: 1.5 becomes 1500.
    shared.acquired = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(stage.series.date.secondsSince1970 * 1000.0));
    shared.stage = stage.series.stage.rawValue;
    // Made once per call, so the files of one export share a study, and exporting the stage again
    // starts a new one.
    shared.studyUid = Dicom::DicomWriter::newUid();
    QMap<int, QString> seriesUids;
    QList<std::function<bool()>> all;
    for (const ABOSlot slot : stage.series.filledSlots()) {
        Dicom::DicomPhotograph inSeries = shared;
        inSeries.seriesNumber = Dicom::DicomWriter::seriesNumberOf(slot);
        // The first photo with a given series number makes that series' UID and later ones reuse
        // it, which keeps them in one series.
        if (!seriesUids.contains(inSeries.seriesNumber))
            seriesUids.insert(inSeries.seriesNumber, Dicom::DicomWriter::newUid());
        inSeries.seriesUid = seriesUids.value(inSeries.seriesNumber);
        const QString path = QDir(folder).filePath(fileName(stage.patient.code, shared.stage, slot));
        // Everything is captured by value, so a write can run on another thread after this
        // function has returned.
        all.append([stage, inSeries, slot, path] { return writeSlot(stage, inSeries, slot, path); });
    }
    return all;
}

} // namespace calipra::DicomStageExport

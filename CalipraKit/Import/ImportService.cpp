#include "CalipraKit/Import/ImportService.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomError.h"
#include "CalipraKit/Dicom/DicomReader.h"
#include "CalipraKit/Files/DiskRoom.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Import/OrientationBaker.h"
#include "CalipraKit/Records/Uuid.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <exception>
#include <utility>

namespace calipra {
namespace {

// The extension comes from the source's name, not its content: a PNG named x.JPG stays ".jpg".
// A format the codec reads but does not write (WebP, DICOM) was stored as JPEG, and is named so.
QString storedFileName(const QString& sourcePath, bool storedAsJpeg)
{
    const QString extension = storedAsJpeg ? QStringLiteral("jpg") : QFileInfo(sourcePath).suffix().toLower();
    return uuidText(QUuid::createUuid()) + QLatin1Char('.') + (extension.isEmpty() ? QStringLiteral("jpg") : extension);
}

// Its pixels, or the refusal the import reports for any image it cannot read.
Dicom::DicomReader::DicomImage dicomImage(const QByteArray& data)
{
    try {
        return Dicom::DicomReader::read(data);
    } catch (const DicomError&) {
        throw EXIFStripperError(EXIFStripperError::Code::unreadable);
    }
}

} // namespace

ImportService::ImportService(QString libraryDirectory)
    : m_libraryDirectory(std::move(libraryDirectory))
{
}

PhotoRecord ImportService::importPhoto(const QString& sourcePath, std::optional<ABOSlot> slot) const
{
    QByteArray source = FileAccess::readAll(sourcePath);
    // A DICOM photograph's pixels come out as a JPEG; the slot its view names was chosen before.
    const bool dicom = Dicom::DicomReader::isDicom(source);
    if (dicom)
        source = dicomImage(source).image;
    // The occlusal views of a DICOM photograph come mirror-corrected already.
    const ImageCodec::Reorientation slotOrientation
        = slot && !dicom
              ? ImageCodec::Reorientation{defaultRotationQuarterTurns(*slot), false, defaultFlippedVertically(*slot)}
              : ImageCodec::Reorientation{};
    const EXIFStripper::Stripped stripped = EXIFStripper::strip(source, slotOrientation);
    const QString fileName = storedFileName(sourcePath, dicom || !ImageCodec::formatOf(source));
    FileAccess::createPrivateFolder(m_libraryDirectory);
    const QString storedPath = QDir(m_libraryDirectory).filePath(fileName);
    {
        // Baking writes the photo once more beside the first copy before it replaces it.
        const DiskRoom room(m_libraryDirectory, (stripped.reoriented ? 1 : 2) * stripped.bytes.size());
        FileAccess::writeAtomically(storedPath, stripped.bytes);
        if (!stripped.reoriented) {
            static_cast<void>(OrientationBaker::bake(storedPath, slotOrientation.quarterTurns,
                                                     slotOrientation.flipHorizontally, slotOrientation.flipVertically));
        }
    }

    PhotoRecord record;
    record.id = QUuid::createUuid();
    record.fileRef = fileName;
    record.slot = slot;
    record.crop = CropRect::full();
    record.exifStripped = true;
    return record;
}

QList<PhotoRecord> ImportService::importPhotos(const QStringList& sourcePaths) const
{
    QList<PhotoRecord> records;
    for (const QString& sourcePath : sourcePaths) {
        try {
            records.append(importPhoto(sourcePath));
        } catch (const std::exception&) {
            // A photo that cannot be imported is skipped; the caller reports how many arrived.
        }
    }
    return records;
}

} // namespace calipra

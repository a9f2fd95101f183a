#include "CalipraKit/Import/ImportService.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripper.h"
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
QString storedFileName(const QString& sourcePath)
{
    const QString extension = QFileInfo(sourcePath).suffix().toLower();
    return uuidText(QUuid::createUuid()) + QLatin1Char('.')
        + (extension.isEmpty() ? QStringLiteral("jpg") : extension);
}

} // namespace

ImportService::ImportService(QString libraryDirectory)
    : m_libraryDirectory(std::move(libraryDirectory))
{
}

PhotoRecord ImportService::importPhoto(const QString& sourcePath, std::optional<ABOSlot> slot) const
{
    const QByteArray stripped = EXIFStripper::strip(FileAccess::readAll(sourcePath));
    const QString fileName = storedFileName(sourcePath);
    FileAccess::createPrivateFolder(m_libraryDirectory);
    const QString storedPath = QDir(m_libraryDirectory).filePath(fileName);
    FileAccess::writeAtomically(storedPath, stripped);
    if (slot) {
        static_cast<void>(OrientationBaker::bake(
            storedPath, defaultRotationQuarterTurns(*slot), false, defaultFlippedVertically(*slot)));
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

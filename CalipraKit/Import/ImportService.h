#pragma once

#include "CalipraKit/Records/PhotoRecord.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace calipra {

// Copies photos into the library's photo folder, stripped of metadata, under fresh UUID names.
class ImportService {
public:
    explicit ImportService(QString libraryDirectory);

    // The folder every stored photo lies in, directly; a record's fileRef is a name inside it.
    [[nodiscard]] const QString& libraryDirectory() const { return m_libraryDirectory; }

    // Stores the photo as "<UUID>.<source extension in lower case, or jpg>" ("jpg" for a WebP or
    // a DICOM photograph, which are stored as JPEG) and returns its new record. Photos for a slot
    // that is mirrored by default (the occlusal views) are stored mirrored top to bottom; their
    // record still says flippedVertically false. A failure of that mirroring is ignored: the
    // photo is then stored as it came. DICOM photographs, whose occlusal views come corrected,
    // are not mirrored; the slot their view names is for the caller to choose (see DicomReader).
    // Throws FileSystemError when the source cannot be read, the folder cannot be created or the
    // file cannot be written, and EXIFStripperError when the source is no readable image or
    // cannot be encoded again. Nothing is left in the folder after a failure.
    [[nodiscard]] PhotoRecord importPhoto(const QString& sourcePath, std::optional<ABOSlot> slot = std::nullopt) const;

    // Imports each source without a slot, in order, and returns the records of those that
    // succeeded, in the same order. Never throws: a photo that fails is left out.
    [[nodiscard]] QList<PhotoRecord> importPhotos(const QStringList& sourcePaths) const;

private:
    QString m_libraryDirectory;
};

} // namespace calipra

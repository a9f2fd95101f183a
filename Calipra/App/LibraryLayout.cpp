/*
 * Derives the location of each library file from the data directory by joining names. Nothing is
 * created here, and only keptBeforeRestorePath() looks at the disk.
 */
#include "Calipra/App/LibraryLayout.h"

#include "CalipraKit/Records/Uuid.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace calipra::LibraryLayout {

QString defaultDataDirectory()
{
    // GenericDataLocation is shared by all applications, hence the folder of its own appended
    // below.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("Calipra"));
}

QString databasePath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("calipra.sqlite"));
}

QString filedPhotoFeaturesPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("filed-photo-features.dat"));
}

QString photoDirectory(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Library"));
}

QString undoDirectory(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Undo"));
}

QString keptBeforeRestorePath(const QString& dataDirectory, const QDateTime& when)
{
    // cleanPath() drops a trailing slash, without which fileName() would be empty:
    // "/data/Calipra/" gives "Calipra" as the name and "/data" as the folder beside it.
    const QFileInfo data(QDir::cleanPath(QFileInfo(dataDirectory).absoluteFilePath()));
    const QString stem
        = QStringLiteral("%1 before restore %2").arg(data.fileName(), when.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    const QDir beside = data.dir();
    QString path = beside.filePath(stem + QStringLiteral(".clcrypt"));
    // A link counts as taken too, dangling or not: the backup is never written through one.
    for (int number = 2; QFileInfo(path).exists() || QFileInfo(path).isSymLink(); ++number)
        path = beside.filePath(QStringLiteral("%1 (%2).clcrypt").arg(stem).arg(number));
    return path;
}

QString clinicLogoPath(const QString& dataDirectory, const QUuid& clinicID)
{
    return QDir(dataDirectory).filePath(QStringLiteral("clinic_logo_%1.png").arg(uuidText(clinicID)));
}

QString legacyClinicLogoPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("clinic_logo.png"));
}

std::optional<QString> photoPath(const QString& photoDirectory, const QString& fileRef)
{
    // Checked before joining because QDir::filePath() returns an absolute path unchanged and keeps
    // "..". Both separators are refused on every platform; a name such as "a..b.jpg" passes.
    // Whether the file exists is left to the caller.
    const bool plainName = !fileRef.isEmpty() && fileRef != QLatin1String(".") && fileRef != QLatin1String("..")
                           && !fileRef.contains(u'/') && !fileRef.contains(u'\\');
    if (!plainName)
        return std::nullopt;
    return QDir(photoDirectory).filePath(fileRef);
}

} // namespace calipra::LibraryLayout

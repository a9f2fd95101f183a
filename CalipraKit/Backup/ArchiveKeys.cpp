#include "CalipraKit/Backup/ArchiveKeys.h"

#include <QDir>
#include <QFileInfo>

namespace calipra::ArchiveKeys {
namespace {

const QString libraryPrefix = QStringLiteral("lib/");
const QString databasePrefix = QStringLiteral("db/");
const QString aboutPrefix = QStringLiteral("meta/");

QString standardised(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString libraryKey(const QString& fileName)
{
    return libraryPrefix + fileName;
}

QString databaseKey(const QString& fileName)
{
    return databasePrefix + fileName;
}

QString creationKey()
{
    return aboutPrefix + QStringLiteral("createdAt");
}

bool isAboutTheBackup(const QString& key)
{
    return key.startsWith(aboutPrefix);
}

std::optional<QString> targetPath(const QString& key, const LibraryFolders& folders)
{
    QString target;
    if (key.startsWith(databasePrefix))
        target = folders.dataFolder + u'/' + key.sliced(databasePrefix.size());
    else if (key.startsWith(libraryPrefix))
        target = folders.libraryFolder + u'/' + key.sliced(libraryPrefix.size());
    else
        target = folders.libraryFolder + u'/' + key;
    target = standardised(target);
    const QString base = standardised(folders.dataFolder);
    if (target != base && !target.startsWith(base == u'/' ? base : base + u'/'))
        return std::nullopt;
    return target;
}

} // namespace calipra::ArchiveKeys

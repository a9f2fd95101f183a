/*
 * Builds the keys under which files are stored in a backup archive and maps keys back to the place
 * a file is restored to. The prefix decides the folder, and placeOf() throws for a key it does not
 * recognise.
 */
#include "CalipraKit/Backup/ArchiveKeys.h"

namespace calipra::ArchiveKeys {
namespace {

const QString libraryPrefix = QStringLiteral("lib/");
const QString databasePrefix = QStringLiteral("db/");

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
    return QStringLiteral("meta/createdAt");
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
           && !name.contains(QChar(u'\0'));
}

std::optional<Place> placeOf(const QString& key)
{
    if (key.startsWith(databasePrefix)) {
        const QString name = key.sliced(databasePrefix.size());
        if (name == QLatin1String("calipra.sqlite") || name == QLatin1String("calipra.sqlite-wal"))
            return Place{Place::Folder::data, name};
        if (name == QLatin1String("calipra.sqlite-shm"))
            return std::nullopt;
        // Throws here so that an unknown "db/" name never reaches the library rule below.
        throw unrestorableMember(key);
    }
    // Has to precede the file name check, which would refuse this key for its "/".
    if (key == creationKey())
        return std::nullopt;
    // "lib/a.jpg" gives "a.jpg", while "lib/" gives an empty name and "lib/../a" gives "../a",
    // both refused.
    const QString name = key.startsWith(libraryPrefix) ? key.sliced(libraryPrefix.size()) : key;
    if (!isPlainFileName(name))
        throw unrestorableMember(key);
    return Place{Place::Folder::library, name};
}

BackupError unrestorableMember(const QString& key)
{
    QString shown;
    for (const QChar character : key) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            shown += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += character;
    }
    return BackupError(BackupError::unrestorableMember, shown);
}

} // namespace calipra::ArchiveKeys

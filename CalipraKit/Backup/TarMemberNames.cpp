/*
 * Holds the names used in the tar and maps them back to the places they are restored to. Matching
 * is exact, so paths from a tar go through normalised before isLayoutFolder or placeOf sees them.
 * The folder constants keep their trailing slash, which lets photo simply append and placeOf cut
 * the same prefix off.
 */
#include "CalipraKit/Backup/TarMemberNames.h"

namespace calipra::TarMemberNames {
namespace {

const QString libraryFolder = QStringLiteral("Library/");
const QString preferencesFolder = QStringLiteral("Preferences/");

} // namespace

QString manifest()
{
    return QStringLiteral("manifest.json");
}

QString database()
{
    return QStringLiteral("calipra.sqlite");
}

QString photo(const QString& fileName)
{
    return libraryFolder + fileName;
}

QString preferences()
{
    return preferencesFolder + QStringLiteral("Calipra.json");
}

bool isLogoFileName(const QString& fileName)
{
    return ArchiveKeys::isPlainFileName(fileName) && fileName.startsWith(QLatin1String("clinic_logo"))
           && fileName.endsWith(QLatin1String(".png"));
}

QString normalised(const QString& path)
{
    QString name = path;
    // Repeated prefixes go too: "././Library/a.jpg" becomes "Library/a.jpg". A bare "./" becomes
    // empty, which isLayoutFolder takes as the top folder.
    while (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    return name;
}

bool isLayoutFolder(const QString& path)
{
    QString name = path;
    // Tar usually writes folders with a closing slash, so "Library" and "Library/" are both
    // accepted.
    if (name.endsWith(u'/'))
        name.chop(1);
    return name.isEmpty() || name == QLatin1String(".") || name + u'/' == libraryFolder
           || name + u'/' == preferencesFolder;
}

std::optional<ArchiveKeys::Place> placeOf(const QString& path)
{
    if (path == manifest() || path == preferences())
        return std::nullopt;
    if (path == database() || isLogoFileName(path))
        return ArchiveKeys::Place{ArchiveKeys::Place::Folder::data, path};
    // "Library/a.jpg" gives the library folder and the file name "a.jpg".
    if (path.startsWith(libraryFolder) && ArchiveKeys::isPlainFileName(path.sliced(libraryFolder.size())))
        return ArchiveKeys::Place{ArchiveKeys::Place::Folder::library, path.sliced(libraryFolder.size())};
    throw ArchiveKeys::unrestorableMember(path);
}

} // namespace calipra::TarMemberNames

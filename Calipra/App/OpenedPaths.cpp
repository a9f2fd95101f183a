/*
 * Sorts the given paths into one kind of work and hands it to the model that does it.
 */
#include "Calipra/App/OpenedPaths.h"

#include "Calipra/App/AppModel.h"

#include <QFileInfo>

namespace calipra {

OpenedPaths OpenedPaths::of(const QStringList& paths)
{
    OpenedPaths opened;
    for (const QString& path : paths) {
        const QFileInfo entry(path);
        // Asked before the suffix, so a folder named "old.clcrypt" is still a folder. Of several
        // folders or backups the first is kept; a path that does not exist is judged by its suffix
        // alone.
        if (entry.isDir()) {
            if (opened.folder.isEmpty())
                opened.folder = entry.absoluteFilePath();
        } else if (entry.suffix().compare(QLatin1String("clcrypt"), Qt::CaseInsensitive) == 0) {
            if (opened.backup.isEmpty())
                opened.backup = entry.absoluteFilePath();
        } else {
            opened.photos.append(entry.absoluteFilePath());
        }
    }
    if (!opened.backup.isEmpty())
        return {opened.backup, {}, {}};
    if (!opened.folder.isEmpty())
        return {{}, opened.folder, {}};
    return opened;
}

void OpenedPaths::openIn(AppModel& model) const
{
    if (!backup.isEmpty())
        model.backup().restoreEncryptedBackupFrom(backup);
    else if (!folder.isEmpty())
        model.imports().bulkImport(folder);
    else if (!photos.isEmpty())
        (void)model.imports().autoSort(photos);
}

} // namespace calipra

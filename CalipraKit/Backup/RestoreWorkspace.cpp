/*
 * Derives a restore's paths from the live folders and keeps its journal, a file of one word that
 * decides whether an interrupted restore is completed or discarded. Building a workspace touches
 * no disk, so it can also describe what an earlier run left behind. The lock and the snapshot lie
 * outside the workspace folder, so removing that folder leaves both alone.
 */
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFile>

namespace calipra {
namespace {

const QByteArray stagingWord = "staging\n";
const QByteArray swappingWord = "swapping\n";

LibraryFolders mirrorIn(const QString& folder, const LibraryFolders& live)
{
    // With photos in /p/Library and data in /d, the staged photos go to
    // /d/.calipra-restore/staged/Library, wherever the live photo folder lies.
    return {folder, QDir(folder).filePath(QDir(live.libraryFolder).dirName())};
}

} // namespace

RestoreWorkspace RestoreWorkspace::of(const LibraryFolders& live)
{
    const QDir data(live.dataFolder);
    const QString folder = data.filePath(QStringLiteral(".calipra-restore"));
    return {live,
            folder,
            mirrorIn(QDir(folder).filePath(QStringLiteral("staged")), live),
            mirrorIn(QDir(folder).filePath(QStringLiteral("previous")), live),
            QDir(folder).filePath(QStringLiteral("journal")),
            data.filePath(QStringLiteral(".calipra-backup.lock")),
            data.filePath(QStringLiteral(".calipra-snapshot.sqlite"))};
}

std::optional<RestoreWorkspace::Step> RestoreWorkspace::journalStep() const
{
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Both words are shorter than 64 bytes, so a cut or overlong journal equals neither and names
    // no step.
    const QByteArray word = journal.read(64);
    if (word == swappingWord)
        return Step::swapping;
    if (word == stagingWord)
        return Step::staging;
    return std::nullopt;
}

void RestoreWorkspace::writeJournal(Step step) const
{
    try {
        FileAccess::writeAtomically(journalPath, step == Step::swapping ? swappingWord : stagingWord);
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
    }
}

void RestoreWorkspace::removeSnapshot() const
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(snapshotPath + suffix);
}

bool RestoreWorkspace::remove() const
{
    // If the journal cannot go, the staged files must stay too: a swapping journal over
    // half-deleted files would later complete a partial restore.
    if (QFile::exists(journalPath) && !QFile::remove(journalPath))
        return false;
    return QDir(folder).removeRecursively();
}

} // namespace calipra

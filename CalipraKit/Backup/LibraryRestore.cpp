#include "CalipraKit/Backup/LibraryRestore.h"

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/ArchiveSurvey.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/LibrarySwap.h"
#include "CalipraKit/Backup/MemberExtractor.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Crypto/ContainerReader.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace calipra::LibraryRestore {
namespace {

// Decrypts the container from its start, feeding the plaintext to `handler` through a parser. A
// verdict of the parser counts only once the tag has proved the bytes authentic: under a wrong
// passphrase they are noise, and that is what to report.
// `progress` hears of every piece as a share of `passes` readings of the whole container, this one
// being number `pass`.
void readArchive(QIODevice& container, ContainerReader& reader, ArchiveParser::Handler& handler,
                 const BackupProgress& progress, int pass)
{
    constexpr int passes = 2;
    const qint64 size = container.size();
    qint64 read = 0;
    if (!container.seek(0))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    ArchiveParser parser(handler);
    std::optional<BackupError> verdict;
    reader.decrypt(container, [&](QByteArrayView piece) {
        read += piece.size();
        if (progress)
            progress((pass - 1) * size + std::min(read, size), passes * size);
        if (verdict)
            return;
        try {
            parser.feed(piece);
        } catch (const BackupError& error) {
            if (error.kind() != BackupError::notAnArchive && error.kind() != BackupError::unrestorableMember)
                throw;
            verdict = error;
        }
    });
    if (verdict)
        throw *verdict;
    parser.finish();
    // The container's header and tag are no pieces.
    if (progress)
        progress(pass * size, passes * size);
}

// The workspace's staging folders for as long as the restore runs.
class Staging {
public:
    explicit Staging(RestoreWorkspace workspace)
        : m_workspace(std::move(workspace))
    {
        try {
            FileAccess::createPrivateFolder(m_workspace.staged.libraryFolder);
        } catch (const FileSystemError& error) {
            throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
        }
        m_workspace.writeJournal(RestoreWorkspace::Step::staging);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging()
    {
        if (m_removeAtEnd)
            (void)m_workspace.remove();
    }

    // The files must stay for the next start to complete the restore.
    void keep() { m_removeAtEnd = false; }

private:
    RestoreWorkspace m_workspace;
    bool m_removeAtEnd = true;
};

void ensureRoom(const RestoreWorkspace& workspace, qint64 neededBytes)
{
    const qint64 freeBytes = QStorageInfo(workspace.folder).bytesAvailable();
    if (freeBytes >= 0 && freeBytes < neededBytes)
        throw BackupError::notEnoughSpaceFor(neededBytes, freeBytes);
}

void reopenPrevious(const DatabaseHandover& database) noexcept
{
    try {
        database.open();
    } catch (...) {
        // The caller is left on whatever its open() fell back to; the error that matters is the first.
    }
}

void openRestored(const DatabaseHandover& database)
{
    try {
        database.open();
    } catch (const std::exception& error) {
        throw BackupError(BackupError::restoredDatabaseUnusable, QString::fromUtf8(error.what()));
    } catch (...) {
        throw BackupError(BackupError::restoredDatabaseUnusable);
    }
}

// The previous library is deleted once the restored one is in place, so the restored files and
// their new names must be on the disk first: a power cut must leave one library or the other.
void syncToDisk(const QString& folder)
{
    try {
        FileAccess::syncToDisk(folder);
    } catch (const std::exception& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromUtf8(error.what()));
    }
}

// Puts the staged files in place and opens them; on failure the previous library comes back.
void swapIn(const RestoreWorkspace& workspace, Staging& staging, const DatabaseHandover& database)
{
    LibrarySwap swap(workspace);
    try {
        workspace.writeJournal(RestoreWorkspace::Step::swapping);
        swap.rollForward();
        // The photo folder may be on a file system of its own; if not, its flush finds nothing left.
        syncToDisk(workspace.live.dataFolder);
        syncToDisk(workspace.live.libraryFolder);
        // From here the next start has nothing to complete: the restored library is whole.
        if (!QFile::remove(workspace.journalPath))
            throw BackupError(BackupError::cannotReplaceLibrary, workspace.journalPath);
        openRestored(database);
    } catch (...) {
        // A journal left standing completes the swap at the next start instead.
        if (!swap.undo() || (QFile::exists(workspace.journalPath) && !QFile::remove(workspace.journalPath)))
            staging.keep();
        reopenPrevious(database);
        throw;
    }
}

// Only a regular file: a named pipe would block the restore, waiting for a writer, and a device
// would be read without end.
std::unique_ptr<QFile> openBackup(const QString& backupPath)
{
    try {
        return FileAccess::openRegularFile(backupPath, std::numeric_limits<qint64>::max());
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotReadBackup, QString::fromUtf8(error.what()));
    }
}

// Renames into a linked folder would put the photos wherever the link points, outside the data
// folder. The data folder itself may well be a link the user made; the restore stays inside it.
void refuseLinkedFolders(const RestoreWorkspace& workspace)
{
    for (const QString& folder : {workspace.live.libraryFolder, workspace.folder}) {
        if (QFileInfo(folder).isSymLink())
            throw BackupError(BackupError::linkedFolder, folder);
    }
}

} // namespace

RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database, const BackupProgress& progress)
{
    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
    refuseLinkedFolders(workspace);
    const std::unique_ptr<QFile> container = openBackup(backupPath);
    ContainerReader reader(passphrase);
    ArchiveSurvey survey;
    readArchive(*container, reader, survey, progress, 1);
    if (!survey.hasDatabase())
        throw BackupError(BackupError::noDatabase);

    const std::unique_ptr<BackupLock> lock = BackupLock::take(workspace);
    RestoreRecovery::recoverLocked(workspace);
    Staging staging(workspace);
    ensureRoom(workspace, survey.decodedBytes());
    MemberExtractor extractor(workspace, survey.decodedBytes());
    readArchive(*container, reader, extractor, progress, 2);
    const QString stagedDatabase
        = QDir(workspace.staged.dataFolder).filePath(LibraryFolders::databaseFileNames().constFirst());
    if (!QFile::exists(stagedDatabase))
        throw BackupError(BackupError::noDatabase);
    LibraryDatabaseFile::verify(stagedDatabase);
    syncToDisk(workspace.staged.dataFolder);
    try {
        FileAccess::createPrivateFolder(folders.libraryFolder);
    } catch (const FileSystemError&) {
        throw BackupError(BackupError::cannotCreateLibraryFolder, folders.libraryFolder);
    }

    database.close();
    swapIn(workspace, staging, database);
    return extractor.report();
}

} // namespace calipra::LibraryRestore

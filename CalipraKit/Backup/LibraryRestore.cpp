#include "CalipraKit/Backup/LibraryRestore.h"

#include "CalipraKit/Backup/ArchiveSurvey.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/JsonBackupReader.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/MemberExtractor.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Backup/StagingWriter.h"
#include "CalipraKit/Backup/TarBackupReader.h"
#include "CalipraKit/Crypto/AgeDecryptingReader.h"
#include "CalipraKit/Crypto/AgeHeader.h"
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

void ensureRoom(const RestoreWorkspace& workspace, qint64 neededBytes)
{
    const qint64 freeBytes = QStorageInfo(workspace.folder).bytesAvailable();
    if (freeBytes >= 0 && freeBytes < neededBytes)
        throw BackupError::notEnoughSpaceFor(neededBytes, freeBytes);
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

namespace {

// The staged database checked, the library folder there to take the photos, the restore ready.
void finishStaging(PreparedRestore& prepared, const LibraryFolders& folders, const RestoreReport& report,
                   const std::optional<QDateTime>& createdAt, const QString& backupPath)
{
    const QString stagedDatabase
        = QDir(prepared.workspace().staged.dataFolder).filePath(LibraryFolders::databaseFileNames().constFirst());
    if (!QFile::exists(stagedDatabase))
        throw BackupError(BackupError::noDatabase);
    LibraryDatabaseFile::verify(stagedDatabase);
    try {
        FileAccess::createPrivateFolder(folders.libraryFolder);
    } catch (const FileSystemError&) {
        throw BackupError(BackupError::cannotCreateLibraryFolder, folders.libraryFolder);
    }
    prepared.setStaged(report, BackupSummary{createdAt.value_or(QFileInfo(backupPath).lastModified()),
                                             LibraryDatabaseFile::patientCount(stagedDatabase)});
}

// An age file around a tar stream, read once: decrypted, checked and staged chunk by chunk. The key
// is derived before the lock is taken, so a wrong passphrase is told at once and touches nothing;
// a chunk that does not authenticate ends the staging, which then goes.
std::unique_ptr<PreparedRestore> prepareTarBackup(QFile& container, const QString& passphrase,
                                                  const RestoreWorkspace& workspace, const QString& backupPath,
                                                  const BackupProgress& progress)
{
    AgeDecryptingReader age(container, passphrase);
    std::unique_ptr<BackupLock> lock = BackupLock::take(workspace);
    RestoreRecovery::recoverLocked(workspace);
    auto prepared = std::make_unique<PreparedRestore>(workspace, std::move(lock));
    // The file is about as large as what it holds.
    ensureRoom(workspace, container.size());
    StagingWriter staging(workspace, container.size());
    const TarBackupReader::Contents contents = TarBackupReader::read(age, container.size(), staging, progress);
    if (!contents.hasDatabase)
        throw BackupError(BackupError::noDatabase);
    finishStaging(*prepared, workspace.live, staging.report(),
                  contents.manifest ? std::optional(contents.manifest->createdAt) : std::nullopt, backupPath);
    return prepared;
}

// The JSON archive of earlier versions, whose single tag comes at the end: checked whole first,
// then staged in a second read.
std::unique_ptr<PreparedRestore> prepareJsonBackup(QFile& container, const QString& passphrase,
                                                   const RestoreWorkspace& workspace, const QString& backupPath,
                                                   const BackupProgress& progress)
{
    ContainerReader reader(passphrase);
    ArchiveSurvey survey;
    JsonBackupReader::read(container, reader, survey, progress, 1);
    if (!survey.hasDatabase())
        throw BackupError(BackupError::noDatabase);

    std::unique_ptr<BackupLock> lock = BackupLock::take(workspace);
    RestoreRecovery::recoverLocked(workspace);
    auto prepared = std::make_unique<PreparedRestore>(workspace, std::move(lock));
    ensureRoom(workspace, survey.decodedBytes());
    StagingWriter staging(workspace, survey.decodedBytes());
    MemberExtractor extractor(staging);
    JsonBackupReader::read(container, reader, extractor, progress, 2);
    finishStaging(*prepared, workspace.live, staging.report(), survey.createdAt(), backupPath);
    return prepared;
}

bool isAgeFile(QFile& container)
{
    const bool age = AgeHeader::begins(container.peek(32));
    if (!container.seek(0))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    return age;
}

} // namespace

std::unique_ptr<PreparedRestore> prepare(const QString& backupPath, const QString& passphrase,
                                         const LibraryFolders& folders, const BackupProgress& progress)
{
    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
    refuseLinkedFolders(workspace);
    const std::unique_ptr<QFile> container = openBackup(backupPath);
    return isAgeFile(*container) ? prepareTarBackup(*container, passphrase, workspace, backupPath, progress)
                                 : prepareJsonBackup(*container, passphrase, workspace, backupPath, progress);
}

RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database, const BackupProgress& progress)
{
    return prepare(backupPath, passphrase, folders, progress)->commit(database);
}

} // namespace calipra::LibraryRestore

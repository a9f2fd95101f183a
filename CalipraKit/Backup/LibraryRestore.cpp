#include "CalipraKit/Backup/LibraryRestore.h"

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/ArchiveSurvey.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/MemberExtractor.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Crypto/ContainerReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace calipra::LibraryRestore {
namespace {

// Decrypts the container from its start, feeding the plaintext to `handler` through a parser. A
// verdict of the parser counts only once the tag has proved the bytes authentic: under a wrong
// passphrase they are noise, and that is what to report.
// `progress` hears of every piece as a share of `passes` readings of the whole container, this one
// being number `pass`.
void readArchive(QFile& container, ContainerReader& reader, ArchiveParser::Handler& handler,
                 const BackupProgress& progress, int pass)
{
    constexpr int passes = 2;
    const qint64 size = container.size();
    qint64 read = 0;
    if (!container.seek(0))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    ArchiveParser parser(handler);
    bool misshapen = false;
    reader.decrypt(container, [&](QByteArrayView piece) {
        read += piece.size();
        if (progress)
            progress((pass - 1) * size + std::min(read, size), passes * size);
        if (misshapen)
            return;
        try {
            parser.feed(piece);
        } catch (const BackupError& error) {
            if (error.kind() != BackupError::notAnArchive)
                throw;
            misshapen = true;
        }
    });
    if (misshapen)
        throw BackupError(BackupError::notAnArchive);
    parser.finish();
    // The container's header and tag are no pieces.
    if (progress)
        progress(pass * size, passes * size);
}

void ensureRoom(const RestoreWorkspace& workspace, qint64 neededBytes)
{
    const qint64 freeBytes = QStorageInfo(workspace.folder).bytesAvailable();
    if (freeBytes >= 0 && freeBytes < neededBytes)
        throw BackupError::notEnoughSpaceFor(neededBytes, freeBytes);
}

} // namespace

std::unique_ptr<PreparedRestore> prepare(const QString& backupPath, const QString& passphrase,
                                         const LibraryFolders& folders, const BackupProgress& progress)
{
    QFile container(backupPath);
    if (!container.open(QIODevice::ReadOnly))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    ContainerReader reader(passphrase);
    ArchiveSurvey survey(folders);
    readArchive(container, reader, survey, progress, 1);
    if (!survey.hasDatabase())
        throw BackupError(BackupError::noDatabase);

    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
    std::unique_ptr<BackupLock> lock = BackupLock::take(workspace);
    RestoreRecovery::recoverLocked(workspace);
    auto prepared = std::make_unique<PreparedRestore>(workspace, std::move(lock));
    ensureRoom(workspace, survey.decodedBytes());
    MemberExtractor extractor(workspace, survey.decodedBytes());
    readArchive(container, reader, extractor, progress, 2);
    const QString stagedDatabase
        = QDir(workspace.staged.dataFolder).filePath(LibraryFolders::databaseFileNames().constFirst());
    if (!QFile::exists(stagedDatabase))
        throw BackupError(BackupError::noDatabase);
    LibraryDatabaseFile::verify(stagedDatabase);
    if (!QDir().mkpath(folders.libraryFolder))
        throw BackupError(BackupError::cannotCreateLibraryFolder, folders.libraryFolder);
    prepared->setStaged(extractor.report(),
                        BackupSummary{survey.createdAt().value_or(QFileInfo(backupPath).lastModified()),
                                      LibraryDatabaseFile::patientCount(stagedDatabase)});
    return prepared;
}

RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database, const BackupProgress& progress)
{
    return prepare(backupPath, passphrase, folders, progress)->commit(database);
}

} // namespace calipra::LibraryRestore

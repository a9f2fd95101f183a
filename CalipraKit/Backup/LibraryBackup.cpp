#include "CalipraKit/Backup/LibraryBackup.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/ArchiveWriter.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"
#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace calipra::LibraryBackup {
namespace {

struct Member {
    QString key;
    QString path;
};

// Listed before anything is written, so the backup being written is never part of itself. The
// database is read from its snapshot, never from the live file another process may be writing.
QList<Member> listMembers(const LibraryFolders& folders, const std::optional<QString>& databaseSnapshot)
{
    QList<Member> members;
    const QDir library(folders.libraryFolder);
    // Files only: sub-folders, sockets and pipes are no photos (and a pipe could block the read).
    for (const QString& name : library.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!name.endsWith(QStringLiteral(".clcrypt"), Qt::CaseInsensitive))
            members.append({ArchiveKeys::libraryKey(name), library.filePath(name)});
    }
    if (databaseSnapshot)
        members.append({ArchiveKeys::databaseKey(LibraryFolders::databaseFileNames().constFirst()), *databaseSnapshot});
    return members;
}

// The snapshot of the library's database for as long as the backup runs, under the library's lock.
class DatabaseSnapshot {
public:
    // Takes the lock unless the caller holds it already.
    DatabaseSnapshot(const LibraryFolders& folders, const BackupLock* held)
        : m_workspace(RestoreWorkspace::of(folders))
        , m_lock(held ? nullptr : BackupLock::take(m_workspace))
    {
        // One left by a backup that was cut short.
        m_workspace.removeSnapshot();
        const QString live = QDir(folders.dataFolder).filePath(LibraryFolders::databaseFileNames().constFirst());
        if (!QFile::exists(live))
            return;
        LibraryDatabaseFile::snapshot(live, m_workspace.snapshotPath);
        m_path = m_workspace.snapshotPath;
    }
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;
    ~DatabaseSnapshot() { m_workspace.removeSnapshot(); }

    // None for a library that has no database yet.
    [[nodiscard]] const std::optional<QString>& path() const { return m_path; }

private:
    RestoreWorkspace m_workspace;
    std::unique_ptr<BackupLock> m_lock;
    std::optional<QString> m_path;
};

void writeMembers(const QList<Member>& members, QIODevice& output, const QString& passphrase,
                  const BackupProgress& progress)
{
    qint64 total = 0;
    for (const Member& member : members)
        total += QFileInfo(member.path).size();
    qint64 done = 0;
    EncryptingDevice encrypted(output, passphrase);
    if (!encrypted.open(QIODevice::WriteOnly))
        throw BackupError(BackupError::cannotWrite, encrypted.errorString());
    ArchiveWriter archive(encrypted);
    archive.addText(ArchiveKeys::creationKey(), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    for (const Member& member : members) {
        QFile file(member.path);
        if (file.open(QIODevice::ReadOnly))
            archive.addMember(member.key, file);
        done += file.size();
        if (progress)
            progress(std::min(done, total), total);
    }
    archive.finish();
    if (!encrypted.finish())
        throw BackupError(BackupError::cannotWrite, encrypted.errorString());
}

void writeFileUnder(const BackupLock* held, const LibraryFolders& folders, const QString& destinationPath,
                    const QString& passphrase, const BackupProgress& progress)
{
    const DatabaseSnapshot snapshot(folders, held);
    const QList<Member> members = listMembers(folders, snapshot.path());
    QSaveFile file(destinationPath);
    const auto failure = [&] {
        return BackupError(BackupError::cannotWrite, QStringLiteral("%1: %2").arg(destinationPath, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(FileAccess::kPrivateFile))
        throw failure();
    writeMembers(members, file, passphrase, progress);
    if (!file.commit())
        throw failure();
}

} // namespace

void write(const LibraryFolders& folders, QIODevice& output, const QString& passphrase, const BackupProgress& progress)
{
    const DatabaseSnapshot snapshot(folders, nullptr);
    writeMembers(listMembers(folders, snapshot.path()), output, passphrase, progress);
}

void writeFile(const LibraryFolders& folders, const QString& destinationPath, const QString& passphrase,
               const BackupProgress& progress)
{
    writeFileUnder(nullptr, folders, destinationPath, passphrase, progress);
}

void writeFile(const BackupLock& held, const LibraryFolders& folders, const QString& destinationPath,
               const QString& passphrase, const BackupProgress& progress)
{
    writeFileUnder(&held, folders, destinationPath, passphrase, progress);
}

} // namespace calipra::LibraryBackup

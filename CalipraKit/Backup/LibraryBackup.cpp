#include "CalipraKit/Backup/LibraryBackup.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/ArchiveWriter.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"
#include "CalipraKit/Crypto/EncryptingDevice.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace calipra::LibraryBackup {
namespace {

// How often the database is copied again when a photo it names is gone by the time it is read: one
// replaced meanwhile, whose new file the next copy names. A copy takes milliseconds, so only a
// writer replacing photos without pause could outrun them all.
constexpr int kSnapshotAttempts = 20;

// What a backup does about photos its database names that are gone for good.
enum class MissingPhotos {
    // Fails: a backup must hold every photo its database names.
    fail,
    // Leaves them out: a library kept before a restore loses nothing by files it no longer has.
    leaveOut,
};

// The copy of the library's database the backup holds, under the library's BackupLock.
class DatabaseSnapshot {
public:
    // Takes the lock unless the caller holds it already.
    DatabaseSnapshot(const LibraryFolders& folders, const BackupLock* held)
        : m_workspace(RestoreWorkspace::of(folders))
        , m_lock(held ? nullptr : BackupLock::take(m_workspace))
        , m_live(QDir(folders.dataFolder).filePath(LibraryFolders::databaseFileNames().constFirst()))
    {
        // One left by a backup that was cut short.
        m_workspace.removeSnapshot();
    }
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;
    ~DatabaseSnapshot() { m_workspace.removeSnapshot(); }

    // False for a library that has no database yet.
    [[nodiscard]] bool exists() const { return QFile::exists(m_live); }
    [[nodiscard]] qint64 liveSize() const { return QFileInfo(m_live).size(); }

    // Copies the live database as it is now, replacing any earlier copy, and returns its path.
    QString take()
    {
        m_workspace.removeSnapshot();
        LibraryDatabaseFile::snapshot(m_live, m_workspace.snapshotPath);
        return m_workspace.snapshotPath;
    }

private:
    RestoreWorkspace m_workspace;
    std::unique_ptr<BackupLock> m_lock;
    QString m_live;
};

// The photo folder's files written into the archive, each once, with the progress of the whole.
class PhotoMembers {
public:
    PhotoMembers(const QString& folder, ArchiveWriter& archive, const BackupProgress& progress, qint64 total)
        : m_folder(folder)
        , m_archive(archive)
        , m_progress(progress)
        , m_total(total)
    {
    }

    // Writes the file unless it is written already. False when there is no such file (any more).
    // Throws BackupError::cannotReadLibraryFile naming the file when it is there but cannot be read.
    bool add(const QString& name)
    {
        if (m_written.contains(name))
            return true;
        // A record naming a path could only ever be read from outside the folder.
        if (!ArchiveKeys::isPlainFileName(name))
            return false;
        const QString path = QDir(m_folder).filePath(name);
        std::unique_ptr<QFile> file;
        try {
            file = FileAccess::openRegularFile(path, std::numeric_limits<qint64>::max());
        } catch (const FileSystemError& error) {
            if (!QFileInfo::exists(path))
                return false;
            throw BackupError(BackupError::cannotReadLibraryFile, QString::fromUtf8(error.what()));
        }
        try {
            m_archive.addMember(ArchiveKeys::libraryKey(name), *file);
        } catch (const BackupError& error) {
            if (error.kind() != BackupError::cannotReadLibraryFile)
                throw;
            throw BackupError(BackupError::cannotReadLibraryFile, path + QStringLiteral(": ") + error.detail());
        }
        m_written.insert(name);
        advance(file->size());
        return true;
    }

    void advance(qint64 bytes)
    {
        m_done += bytes;
        if (m_progress)
            m_progress(std::min(m_done, m_total), m_total);
    }

private:
    QString m_folder;
    ArchiveWriter& m_archive;
    const BackupProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    QSet<QString> m_written;
};

// Writes the database copy into the archive once every photo it names is in there. A photo named
// but gone was replaced after the copy was made (a new file is written before the database names
// it, an old one deleted only after the database stopped naming it), so a new copy names its
// successor instead; a photo that two copies in a row name but that is not there is missing for
// good. Returns the names of the photos missing after the last copy; the copy is left out then,
// unless such photos are left out.
QStringList addDatabase(DatabaseSnapshot& snapshot, PhotoMembers& photos, ArchiveWriter& archive,
                        MissingPhotos missingPhotos)
{
    QSet<QString> missing;
    QString copy;
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        copy = snapshot.take();
        const QSet<QString> missingBefore = std::exchange(missing, {});
        for (const QString& name : LibraryDatabaseFile::photoNames(copy)) {
            if (!photos.add(name))
                missing.insert(name);
        }
        if (missing.isEmpty() || missing.intersects(missingBefore))
            break;
    }
    QStringList names(missing.begin(), missing.end());
    names.sort();
    if (!names.isEmpty() && missingPhotos == MissingPhotos::fail)
        return names;
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(BackupError::libraryDatabaseUnusable, copy + QStringLiteral(": ") + file.errorString());
    archive.addMember(ArchiveKeys::databaseKey(LibraryFolders::databaseFileNames().constFirst()), file);
    photos.advance(file.size());
    return names;
}

// A backup from its start: the library locked and its photo folder listed, before anything is
// written, so that a backup being written into the folder is never part of itself.
class BackupRun {
public:
    // Takes the lock unless the caller holds it already.
    BackupRun(const LibraryFolders& folders, const BackupLock* held)
        : m_folders(folders)
        , m_snapshot(folders, held)
    {
        const QDir library(folders.libraryFolder);
        // Files only: sub-folders, sockets and pipes are no photos (and a pipe could block the read).
        for (const QFileInfo& file : library.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (!file.fileName().endsWith(QStringLiteral(".clcrypt"), Qt::CaseInsensitive)) {
                m_listed.append(file.fileName());
                m_listedBytes += file.size();
            }
        }
    }

    // Every photo listed, then the database with every photo it names: a photo the database names
    // is never left out, whatever writers do meanwhile; one that cannot be had fails the backup
    // unless `missingPhotos` leaves it out. Returns the photos left out.
    QStringList writeTo(QIODevice& output, const QString& passphrase, const BackupProgress& progress,
                        MissingPhotos missingPhotos)
    {
        EncryptingDevice encrypted(output, passphrase);
        if (!encrypted.open(QIODevice::WriteOnly))
            throw BackupError(BackupError::cannotWrite, encrypted.errorString());
        ArchiveWriter archive(encrypted);
        archive.addText(ArchiveKeys::creationKey(), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        const bool hasDatabase = m_snapshot.exists();
        PhotoMembers photos(m_folders.libraryFolder, archive, progress,
                            m_listedBytes + (hasDatabase ? m_snapshot.liveSize() : 0));
        // A file gone since the listing is no photo of the database copied next, which is newer.
        for (const QString& name : std::as_const(m_listed))
            (void)photos.add(name);
        const QStringList missing
            = hasDatabase ? addDatabase(m_snapshot, photos, archive, missingPhotos) : QStringList();
        if (!missing.isEmpty() && missingPhotos == MissingPhotos::fail)
            throw BackupError(BackupError::cannotReadLibraryFile,
                              QStringLiteral("the library's database names photos that are not in %1: %2")
                                  .arg(m_folders.libraryFolder, missing.join(QStringLiteral(", "))));
        archive.finish();
        if (!encrypted.finish())
            throw BackupError(BackupError::cannotWrite, encrypted.errorString());
        return missing;
    }

private:
    LibraryFolders m_folders;
    DatabaseSnapshot m_snapshot;
    QStringList m_listed;
    qint64 m_listedBytes = 0;
};

QStringList writeFileUnder(const BackupLock* held, const LibraryFolders& folders, const QString& destinationPath,
                           const QString& passphrase, const BackupProgress& progress, MissingPhotos missingPhotos)
{
    BackupRun run(folders, held);
    QStringList missing;
    FileAccess::writeAtomically(
        destinationPath, [&](QIODevice& file) { missing = run.writeTo(file, passphrase, progress, missingPhotos); });
    return missing;
}

} // namespace

void write(const LibraryFolders& folders, QIODevice& output, const QString& passphrase, const BackupProgress& progress)
{
    BackupRun run(folders, nullptr);
    (void)run.writeTo(output, passphrase, progress, MissingPhotos::fail);
}

void writeFile(const LibraryFolders& folders, const QString& destinationPath, const QString& passphrase,
               const BackupProgress& progress)
{
    (void)writeFileUnder(nullptr, folders, destinationPath, passphrase, progress, MissingPhotos::fail);
}

QStringList writeKeptLibrary(const BackupLock& held, const LibraryFolders& folders, const QString& destinationPath,
                             const QString& passphrase, const BackupProgress& progress)
{
    return writeFileUnder(&held, folders, destinationPath, passphrase, progress, MissingPhotos::leaveOut);
}

} // namespace calipra::LibraryBackup

#include "CalipraKit/Backup/LibraryBackup.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/BackupManifest.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"
#include "CalipraKit/Backup/TarArchiveWriter.h"
#include "CalipraKit/Backup/TarMemberNames.h"
#include "CalipraKit/Crypto/AgeEncryptingDevice.h"
#include "CalipraKit/Crypto/Sha256.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

// A descriptor of a file read for its digest, kept until the file is written: a few bytes where a
// QFile would take a kilobyte or two, for each of tens of thousands of photos.
class HeldDescriptor {
public:
    HeldDescriptor() = default;
    explicit HeldDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    HeldDescriptor(HeldDescriptor&& other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    HeldDescriptor& operator=(HeldDescriptor&& other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~HeldDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    [[nodiscard]] bool held() const { return m_descriptor >= 0; }
    // The file opened on the descriptor, which it then owns; null when it does not open.
    [[nodiscard]] std::unique_ptr<QFile> open()
    {
        auto file = std::make_unique<QFile>();
        if (!file->open(std::exchange(m_descriptor, -1), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
            || !file->seek(0))
            return nullptr;
        return file;
    }

private:
    int m_descriptor = -1;
};

// Every file of the backup, read once to learn its digest for the manifest, which comes first, and
// held open until it is written: a photo replaced or deleted meanwhile is still written as the
// manifest describes it.
class BackupMembers {
public:
    struct Member {
        QString name;
        QString path;
        HeldDescriptor held;
        qint64 size = 0;
        QByteArray sha256;
        QDateTime modified;
    };

    explicit BackupMembers(const BackupProgress& progress, qint64 total)
        : m_progress(progress)
        , m_total(total)
        , m_buffer(readLength, Qt::Uninitialized)
        , m_openLimit(raiseOpenFileLimit())
    {
    }

    // Adds the file unless it is added already. False when there is no such file (any more).
    // Throws BackupError::cannotReadLibraryFile naming the file when it is there but cannot be read.
    bool add(const QString& name, const QString& path)
    {
        if (m_added.contains(name))
            return true;
        std::optional<Member> member = digest(name, path, m_buffer, qsizetype(m_members.size()) < m_openLimit);
        if (!member)
            return false;
        advance(member->size);
        insert(std::move(*member));
        return true;
    }

    // The photos of the folder listing, read by a few threads at once: their digests are most of
    // the work before anything is written. A file gone since the listing is left out.
    void addListedPhotos(const QString& folder, const QStringList& fileNames)
    {
        std::vector<std::optional<Member>> digested(size_t(fileNames.size()));
        std::atomic<qsizetype> next = 0;
        std::atomic<qint64> bytes = 0;
        std::mutex failureMutex;
        std::exception_ptr failure;
        const qsizetype keptOpen = m_openLimit - qsizetype(m_members.size());
        const auto work = [&](bool reports) {
            QByteArray buffer(readLength, Qt::Uninitialized);
            for (qsizetype index; (index = next++) < fileNames.size();) {
                try {
                    const QString& fileName = fileNames[index];
                    if (!ArchiveKeys::isPlainFileName(fileName))
                        continue;
                    digested[size_t(index)] = digest(TarMemberNames::photo(fileName), QDir(folder).filePath(fileName),
                                                     buffer, index < keptOpen);
                    bytes += digested[size_t(index)] ? digested[size_t(index)]->size : 0;
                } catch (...) {
                    const std::lock_guard lock(failureMutex);
                    if (!failure)
                        failure = std::current_exception();
                    next = fileNames.size();
                }
                if (reports)
                    report(m_done + bytes);
            }
        };
        std::vector<std::thread> helpers;
        for (int helper = 0; helper < kDigestHelpers && helper + 1 < fileNames.size(); ++helper)
            helpers.emplace_back(work, false);
        work(true);
        for (std::thread& helper : helpers)
            helper.join();
        if (failure)
            std::rethrow_exception(failure);
        advance(bytes);
        for (std::optional<Member>& member : digested) {
            if (member && !m_added.contains(member->name))
                insert(std::move(*member));
        }
    }

    // A photo by its name in the library folder; false when there is none or the name is no plain file name.
    bool addPhoto(const QString& folder, const QString& fileName)
    {
        // A record naming a path could only ever be read from outside the folder.
        return ArchiveKeys::isPlainFileName(fileName)
               && add(TarMemberNames::photo(fileName), QDir(folder).filePath(fileName));
    }

    [[nodiscard]] int count(const std::function<bool(const QString&)>& which) const
    {
        return int(std::count_if(m_members.begin(), m_members.end(),
                                 [&](const Member& member) { return which(member.name); }));
    }

    [[nodiscard]] QList<BackupManifest::Member> manifestMembers() const
    {
        QList<BackupManifest::Member> listed;
        for (const Member& member : m_members)
            listed.append({member.name, member.size, member.sha256});
        return listed;
    }

    // Writes every file into the archive as its digest says it was. Throws
    // BackupError::cannotReadLibraryFile when a file opened again by its name has changed.
    void writeTo(TarArchiveWriter& archive)
    {
        for (Member& member : m_members) {
            std::unique_ptr<QFile> file = member.held.held() ? member.held.open() : nullptr;
            if (!file) {
                try {
                    file = FileAccess::openRegularFile(member.path, std::numeric_limits<qint64>::max());
                } catch (const FileSystemError& error) {
                    throw BackupError(BackupError::cannotReadLibraryFile, QString::fromUtf8(error.what()));
                }
            }
            if (archive.addFile(member.name, *file, member.size, member.modified) != member.sha256)
                throw BackupError(BackupError::cannotReadLibraryFile,
                                  member.path + QStringLiteral(": it changed while it was backed up"));
            advance(member.size);
        }
    }

private:
    // What is read at a time.
    static constexpr qsizetype readLength = 1024 * 1024;
    // Threads that digest the listed photos beside the one running the backup.
    static constexpr int kDigestHelpers = 2;

    // The file read for its digest, and held open if `keepOpen`; none when there is no such file
    // (any more). Throws BackupError::cannotReadLibraryFile naming the file when it cannot be read.
    static std::optional<Member> digest(const QString& name, const QString& path, QByteArray& buffer, bool keepOpen)
    {
        Member member{name, path, {}, 0, {}, QFileInfo(path).lastModified()};
        std::unique_ptr<QFile> file;
        try {
            file = FileAccess::openRegularFile(path, std::numeric_limits<qint64>::max());
        } catch (const FileSystemError& error) {
            if (!QFileInfo::exists(path))
                return std::nullopt;
            throw BackupError(BackupError::cannotReadLibraryFile, QString::fromUtf8(error.what()));
        }
        Sha256 sha256;
        for (qint64 read; (read = file->read(buffer.data(), buffer.size())) != 0;) {
            if (read < 0)
                throw BackupError(BackupError::cannotReadLibraryFile,
                                  path + QStringLiteral(": ") + file->errorString());
            sha256.add(QByteArrayView(buffer.constData(), read));
            member.size += read;
        }
        member.sha256 = sha256.hexDigest();
        // Beyond what the process may hold open, a file is opened again by its name to be written.
        if (keepOpen)
            member.held = HeldDescriptor(::dup(file->handle()));
        return member;
    }

    void insert(Member member)
    {
        m_added.insert(member.name);
        m_members.push_back(std::move(member));
    }

    // Lets the process hold as many files open as the system allows it, and returns how many of
    // them a backup may take, leaving room for everything else.
    static qsizetype raiseOpenFileLimit()
    {
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 0;
        if (limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            (void)setrlimit(RLIMIT_NOFILE, &limit);
            (void)getrlimit(RLIMIT_NOFILE, &limit);
        }
        constexpr rlim_t spare = 256;
        return limit.rlim_cur > spare ? qsizetype(std::min<rlim_t>(limit.rlim_cur - spare, 1 << 20)) : 0;
    }

    void advance(qint64 bytes)
    {
        m_done += bytes;
        report(m_done);
    }

    void report(qint64 done) const
    {
        if (m_progress)
            m_progress(std::min(done, m_total), m_total);
    }

    const BackupProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    QByteArray m_buffer;
    qsizetype m_openLimit;
    std::vector<Member> m_members;
    QSet<QString> m_added;
};

// Adds the database copy once every photo it names is added. A photo named but gone was replaced
// after the copy was made (a new file is written before the database names it, an old one deleted
// only after the database stopped naming it), so a new copy names its successor instead; a photo
// that two copies in a row name but that is not there is missing for good. Returns the names of
// the photos missing after the last copy; the copy is left out then, unless such photos are left
// out. `patients` learns how many patients the copy holds.
QStringList addDatabase(DatabaseSnapshot& snapshot, const QString& photoFolder, BackupMembers& members,
                        MissingPhotos missingPhotos, int& patients)
{
    QSet<QString> missing;
    QString copy;
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        copy = snapshot.take();
        const QSet<QString> missingBefore = std::exchange(missing, {});
        for (const QString& name : LibraryDatabaseFile::photoNames(copy)) {
            if (!members.addPhoto(photoFolder, name))
                missing.insert(name);
        }
        if (missing.isEmpty() || missing.intersects(missingBefore))
            break;
    }
    QStringList names(missing.begin(), missing.end());
    names.sort();
    if (!names.isEmpty() && missingPhotos == MissingPhotos::fail)
        return names;
    patients = LibraryDatabaseFile::patientCount(copy);
    if (!members.add(TarMemberNames::database(), copy))
        throw BackupError(BackupError::libraryDatabaseUnusable, copy);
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
        for (const QFileInfo& file : QDir(folders.dataFolder).entryInfoList(QDir::Files, QDir::Name)) {
            if (TarMemberNames::isLogoFileName(file.fileName())) {
                m_logos.append(file.fileName());
                m_listedBytes += file.size();
            }
        }
    }

    // The manifest, then every photo listed and the database with every photo it names, the logos
    // and the preferences: a photo the database names is never left out, whatever writers do
    // meanwhile; one that cannot be had fails the backup unless `missingPhotos` leaves it out.
    // Returns the photos left out.
    QStringList writeTo(QIODevice& output, const QString& passphrase, const BackupProgress& progress,
                        MissingPhotos missingPhotos)
    {
        BackupManifest manifest;
        manifest.createdAt = QDateTime::currentDateTimeUtc();
        const qint64 databaseBytes = m_snapshot.exists() ? m_snapshot.liveSize() : 0;
        // Each file is read twice: for its digest, then into the backup.
        BackupMembers members(progress, 2 * (m_listedBytes + databaseBytes));
        // A file gone since the listing is no photo of the database copied next, which is newer.
        members.addListedPhotos(m_folders.libraryFolder, m_listed);
        const QStringList missing = m_snapshot.exists() ? addDatabase(m_snapshot, m_folders.libraryFolder, members,
                                                                      missingPhotos, manifest.patients)
                                                        : QStringList();
        if (!missing.isEmpty() && missingPhotos == MissingPhotos::fail)
            throw BackupError(BackupError::cannotReadLibraryFile,
                              QStringLiteral("the library's database names photos that are not in %1: %2")
                                  .arg(m_folders.libraryFolder, missing.join(QStringLiteral(", "))));
        for (const QString& logo : std::as_const(m_logos))
            (void)members.add(logo, QDir(m_folders.dataFolder).filePath(logo));
        if (!m_folders.settingsFile.isEmpty() && QFileInfo(m_folders.settingsFile).isFile())
            (void)members.add(TarMemberNames::preferences(), m_folders.settingsFile);
        manifest.photos = members.count([](const QString& name) { return name.startsWith(TarMemberNames::photo({})); });
        manifest.logos = members.count(TarMemberNames::isLogoFileName);
        manifest.members = members.manifestMembers();

        AgeEncryptingDevice encrypted(output, passphrase);
        if (!encrypted.open(QIODevice::WriteOnly))
            throw BackupError(BackupError::cannotWrite, encrypted.errorString());
        TarArchiveWriter archive(encrypted);
        archive.addBytes(TarMemberNames::manifest(), manifest.toJson(), manifest.createdAt);
        members.writeTo(archive);
        archive.finish();
        if (!encrypted.finish())
            throw BackupError(BackupError::cannotWrite, encrypted.errorString());
        return missing;
    }

private:
    LibraryFolders m_folders;
    DatabaseSnapshot m_snapshot;
    QStringList m_listed;
    QStringList m_logos;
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

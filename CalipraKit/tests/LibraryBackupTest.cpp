/*
 * Writes encrypted backups of small libraries, opens them again and checks what came through, in
 * runs that succeed and in runs made to fail. Tests fill the fixture's temporary data folder, run
 * LibraryBackup or build an archive by hand, then unpack the result with the age and tar programs
 * or restore it, and compare bytes, names and file modes. Shared state is m_folders: once a test
 * points it at a second data folder, dataPath(), libraryPath() and restore() work on that one. The
 * progress callback is the hook for looking at or changing the library while a backup is running.
 */
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Crypto/AgeDecryptingReader.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"
#include "CalipraKit/Files/FileSystemError.h"

#include "CalipraKit/tests/support/FileMode.h"

#include "AgeAtTerminal.h"
#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"
#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace calipra {
namespace {

using namespace testing_files;

// Reads a backup back in two independent ways. extracted() goes through outside programs, so an
// error that the backup and restore code had in common would still show, while restore() goes
// through LibraryRestore into whatever m_folders names at that moment.
class LibraryBackupTest : public LibraryFolderFixture {
protected:
    // The files of a backup as Debian's `age -d | tar -x` extract them, folders left out, and the
    // member names in the order `tar -t` lists them.
    struct Extracted {
        // Keyed by path relative to the extraction folder. QMap keeps its keys sorted, so
        // files.keys() can be compared directly with a sorted list, but it says nothing about the
        // order in the archive.
        QMap<QString, QByteArray> files;
        QStringList order;
    };

    // Decrypts the backup twice, once to unpack it and once to list it, because files on disk no
    // longer show the order in which tar stored them. The checks are EXPECT, not ASSERT, since
    // ASSERT can only return from a function without a result.
    Extracted extracted(const QString& backupPath) const
    {
        // One folder serves each call within a test, so it is emptied first; otherwise files of an
        // earlier backup would count as members of the next.
        const QString folder = m_root.filePath("extracted");
        EXPECT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        // The paths reach the shell as $0 and $1 rather than inside the command text, so the shell
        // does not interpret characters in them.
        EXPECT_TRUE(runShellAtTerminal("pass", "age -d -o - \"$0\" | tar -x -C \"$1\"", {backupPath, folder}));
        EXPECT_TRUE(runShellAtTerminal("pass", "age -d -o - \"$0\" | tar -t > \"$1\"",
                                       {backupPath, m_root.filePath("listed")}));
        Extracted found{tree(folder), {}};
        // A folder shows up in the tree as an entry with the value "<folder>". A file with exactly
        // these bytes would be dropped too, so test photos must not hold them.
        found.files.removeIf([](const auto& entry) { return entry.value() == "<folder>"; });
        // The listing ends with a line break, which would give one empty last name if empty parts
        // were kept.
        found.order
            = QString::fromUtf8(readBytes(m_root.filePath("listed")).value_or("")).split('\n', Qt::SkipEmptyParts);
        return found;
    }

    RestoreReport restore(const QString& backupPath)
    {
        // The two empty functions of the handover mean that there is no open connection to close
        // before the swap or to reopen after it. Tests that care about these calls need a handover
        // that does something.
        return LibraryRestore::restore(backupPath, "pass", m_folders, DatabaseHandover{[] {}, [] {}});
    }

    // A series of one patient whose photos are these files of the library folder, all written.
    Series seriesOfPhotos(LibraryStore& store, const QStringList& names)
    {
        // The patient is saved before the series because the series refers to it by id. Each photo
        // file holds its own name as its content, which lets a test tell later which file it is
        // reading. The series is returned so that a caller can change it and save it again.
        const Patient patient{QUuid::createUuid(), "CASE-1", {}, Timestamp{1}, {}, {}, {}, {}, {}};
        store.save(patient);
        Series series{QUuid::createUuid(), patient.id, SeriesStage::t0(), Timestamp{1}, {}, {}};
        for (const QString& name : names) {
            EXPECT_TRUE(writeBytes(libraryPath(name), name.toUtf8()));
            PhotoRecord photo = testing::photoRecord(std::nullopt);
            photo.fileRef = name;
            series.photos.append(photo);
        }
        store.save(series);
        return series;
    }
};

TEST_F(LibraryBackupTest, RestoringABackupGivesBackEveryFileByteForByte)
{
    // The contents cover the edges of copying in blocks: one byte more than 1 MiB (1,048,577
    // bytes), no bytes at all and two bytes. The name with a leading dot shows that hidden files
    // are part of a library too.
    const QList<std::pair<QString, QByteArray>> photos{
        {"a.jpg", randomBytes((1 << 20) + 1)}, {"empty.jpg", {}}, {"b.heic", randomBytes(2)}, {".hidden", "dot"}};
    for (const auto& [name, bytes] : photos)
        ASSERT_TRUE(writeBytes(libraryPath(name), bytes));
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1", "CASE-2"});
    ASSERT_TRUE(writeBytes(dataPath("clinic_logo_1.png"), "logo"));
    const QString backupPath = m_root.filePath("calipra-backup.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass");

    // Debian's age and tar give the library's layout, the manifest first, the database as one
    // self-contained file, every member as the manifest describes it.
    const Extracted backup = extracted(backupPath);
    // Three fixed members plus four photos make seven names. They are sorted below because the
    // keys they are compared with come out of a QMap in sorted order.
    QStringList expectedNames{"calipra.sqlite", "clinic_logo_1.png", "manifest.json"};
    for (const auto& [name, bytes] : photos) {
        expectedNames.append("Library/" + name);
        EXPECT_EQ(backup.files.value("Library/" + name), bytes) << name.toStdString();
    }
    expectedNames.sort();
    EXPECT_EQ(backup.files.keys(), expectedNames);
    ASSERT_FALSE(backup.order.isEmpty());
    EXPECT_EQ(backup.order.first(), "manifest.json");
    EXPECT_EQ(backup.files.value("clinic_logo_1.png"), "logo");
    EXPECT_EQ(patientCodes(m_root.filePath("extracted/calipra.sqlite")), QStringList({"CASE-1", "CASE-2"}));
    // When the member is absent or not JSON this gives an empty object, so the checks that follow
    // fail with a message instead of crashing.
    const QJsonObject manifest = QJsonDocument::fromJson(backup.files.value("manifest.json")).object();
    EXPECT_EQ(manifest.value("formatVersion").toInt(), 3);
    EXPECT_EQ(manifest.value("counts").toObject(), (QJsonObject{{"patients", 2}, {"photos", 4}, {"logos", 1}}));
    // Gathers the names the manifest lists, for a comparison of the whole set. A member listed
    // twice makes the list too long, and one left out makes it too short.
    QStringList described;
    for (const QJsonValue& value : manifest.value("members").toArray()) {
        const QJsonObject member = value.toObject();
        const QString name = member.value("name").toString();
        described.append(name);
        // A member missing from the archive reads as empty bytes here. An entry describing an
        // empty file could then pass the size and digest checks, and it is the comparison of names
        // below that catches it.
        const QByteArray bytes = backup.files.value(name);
        EXPECT_EQ(member.value("size").toInteger(), bytes.size()) << name.toStdString();
        EXPECT_EQ(member.value("sha256").toString().toLatin1(),
                  QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
            << name.toStdString();
    }
    // The manifest does not list itself, so its name is added by hand before the two lists are
    // compared.
    described.append("manifest.json");
    described.sort();
    EXPECT_EQ(described, expectedNames);
    // The text must name UTC itself; without a zone it would be read as local time and the check
    // of the time specification would fail. The time may differ from the clock by a minute either
    // way, to allow for a slow run.
    const QDateTime created = QDateTime::fromString(manifest.value("createdAt").toString(), Qt::ISODate);
    EXPECT_EQ(created.timeSpec(), Qt::UTC);
    EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "clinic_logo_1.png"}))
        << "the database copy and the lock went with the backup";

    // Restored into an empty data folder: the same bytes under the same names.
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    // Only the data folder is made, so the restore has to create the library folder inside it.
    // From here on dataPath() and libraryPath() mean the restored copy, not the library that was
    // backed up.
    ASSERT_TRUE(QDir().mkpath(m_folders.dataFolder));
    const RestoreReport report = restore(backupPath);
    // Six files are counted: four photos, the database and the logo. The manifest is not among
    // them, and the empty list says that no link was left alone.
    EXPECT_EQ(report, (RestoreReport{6, {}}));
    for (const auto& [name, bytes] : photos)
        EXPECT_EQ(readBytes(libraryPath(name)), bytes) << name.toStdString();
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1", "CASE-2"}));
    EXPECT_EQ(readBytes(dataPath("clinic_logo_1.png")), "logo");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "clinic_logo_1.png"}))
        << "no log, no shared-memory file and no work file left behind";
}

TEST_F(LibraryBackupTest, BackupsAndSubFoldersOfTheLibraryFolderAreLeftOut)
{
    // There is no database in this test, and the names expected below have none either: a library
    // without one can still be backed up.
    ASSERT_TRUE(writeBytes(libraryPath("photo.jpg"), "p"));
    ASSERT_TRUE(writeBytes(libraryPath("old.clcrypt"), "old"));
    // The extension in capitals shows that backups are recognised whatever the case of their
    // ending.
    ASSERT_TRUE(writeBytes(libraryPath("OLDER.CLCRYPT"), "older"));
    ASSERT_TRUE(QDir().mkpath(libraryPath("sub")));
    ASSERT_TRUE(writeBytes(libraryPath("sub/inner.jpg"), "inner"));

    // The first backup is written into the library folder itself and must not contain its own
    // file. When the second one runs, that first backup lies among the photos and has to be left
    // out like the two older ones.
    LibraryBackup::writeFile(m_folders, libraryPath("calipra-backup.clcrypt"), "pass");
    LibraryBackup::writeFile(m_folders, m_root.filePath("next.clcrypt"), "pass");

    const QStringList onlyThePhoto{"Library/photo.jpg", "manifest.json"};
    EXPECT_EQ(extracted(libraryPath("calipra-backup.clcrypt")).files.keys(), onlyThePhoto);
    EXPECT_EQ(extracted(m_root.filePath("next.clcrypt")).files.keys(), onlyThePhoto);
}

TEST_F(LibraryBackupTest, AFailedBackupLeavesTheDestinationAsItWas)
{
    // A file that opens but fails when read, as a failing disk would.
    ASSERT_TRUE(QFile::link("/proc/self/mem", libraryPath("unreadable.jpg")));
    // The destination already holds a backup, so the test can tell a failed run that leaves it
    // alone from one that empties or replaces it early.
    const QString destination = m_root.filePath("calipra-backup.clcrypt");
    ASSERT_TRUE(writeBytes(destination, "the previous backup"));
    try {
        LibraryBackup::writeFile(m_folders, destination, "pass");
        ADD_FAILURE() << "the backup succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotReadLibraryFile);
        EXPECT_TRUE(error.detail().contains("unreadable.jpg")) << error.what();
    }
    EXPECT_EQ(readBytes(destination), "the previous backup");
    // The whole temporary folder is listed, so a half-written file beside the destination would
    // show as a third entry.
    EXPECT_EQ(entries(m_root.path()), QStringList({"Calipra", "calipra-backup.clcrypt"}));

    try {
        // Here the folder of the destination is missing. The failure is one of the file system,
        // not a BackupError, and carries the path that the caller gave.
        LibraryBackup::writeFile(m_folders, m_root.filePath("missing/backup.clcrypt"), "pass");
        ADD_FAILURE() << "the backup succeeded";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.systemError(), ENOENT);
        EXPECT_EQ(error.path(), m_root.filePath("missing/backup.clcrypt"));
    }
}

// The work files exist only while a backup or restore runs, and are no one else's to read then:
// the database copy, the staging folder with its journal and the photos staged there.
TEST_F(LibraryBackupTest, WorkFilesArePrivateWhileTheyLast)
{
    ::umask(022);
    ASSERT_TRUE(writeBytes(libraryPath("a.jpg"), randomBytes(1 << 20)));
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1"});
    // Each work file seen, with its mode and the mode it should have.
    QMap<QString, std::pair<int, int>> modes;
    // Modes are kept per path, so when a file is seen again its latest mode replaces the earlier
    // one. The umask of 022 set above would leave new files at 0644 and folders at 0755, so the
    // private modes have to be asked for by the code under test.
    const auto note = [&modes](const QString& path) {
        modes.insert(path, {test::fileMode(path), QFileInfo(path).isDir() ? 0700 : 0600});
    };
    // Runs at each progress report of the backup and the restore, the moments when work files are
    // on disk. The name filter applies to the top level only; the inner iterator has none, because
    // names such as journal or staged do not begin with the prefix.
    const auto noteModes = [&](qint64, qint64) {
        QDirIterator work(m_folders.dataFolder, {".calipra-*"}, QDir::AllEntries | QDir::Hidden);
        while (work.hasNext()) {
            const QString path = work.next();
            note(path);
            QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            while (below.hasNext())
                note(below.next());
        }
    };
    const QString backupPath = m_root.filePath("calipra-backup.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass", noteModes);
    (void)LibraryRestore::restore(backupPath, "pass", m_folders, DatabaseHandover{[] {}, [] {}}, noteModes);

    // These three checks keep the loop below from passing on an empty map, as it would if the
    // callback had never met a work file.
    EXPECT_TRUE(modes.contains(dataPath(".calipra-snapshot.sqlite")));
    EXPECT_TRUE(modes.contains(dataPath(".calipra-restore/staged/Library")));
    EXPECT_TRUE(modes.contains(dataPath(".calipra-restore/journal")));
    for (auto entry = modes.cbegin(); entry != modes.cend(); ++entry)
        EXPECT_EQ(entry.value().first, entry.value().second) << entry.key().toStdString();
    EXPECT_EQ(test::fileMode(backupPath), 0600);
    EXPECT_EQ(test::fileMode(libraryPath("a.jpg")), 0600) << "the restored photo";
}

TEST_F(LibraryBackupTest, MembersOfEarlierBackupsLandWhereTheyWereMeant)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    // The archive mixes names with and without the lib/ and db/ prefixes. Photos go to the library
    // folder without their prefix, and the database goes to the data folder.
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"),
                                      archiveOf({
                                          {"photo.jpg", "no prefix"},
                                          {"lib/good.jpg", "good"},
                                          {"db/calipra.sqlite", *database},
                                          {"db/calipra.sqlite-shm", "stale shared memory"},
                                      }),
                                      "pass"));

    const RestoreReport report = restore(m_root.filePath("b.clcrypt"));

    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1"}));
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "no prefix");
    EXPECT_EQ(readBytes(libraryPath("good.jpg")), "good");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}))
        << "the shared-memory file is rebuilt by SQLite, never restored";
    // Two photos and the database. The shared-memory file is neither written nor counted.
    EXPECT_EQ(report.restoredCount, 3);
}

TEST_F(LibraryBackupTest, TheLibraryFolderIsCreatedWhenMissing)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"),
                                      archiveOf({{"lib/a.jpg", "a"}, {"db/calipra.sqlite", *database}}), "pass"));
    // The fixture has made the library folder, so it is taken away again before the restore.
    ASSERT_TRUE(QDir(m_folders.libraryFolder).removeRecursively());
    EXPECT_EQ(restore(m_root.filePath("b.clcrypt")).restoredCount, 2);
    EXPECT_EQ(readBytes(libraryPath("a.jpg")), "a");

    // A file where the folder should be.
    ASSERT_TRUE(QDir(m_folders.libraryFolder).removeRecursively());
    // A plain file now has the name the folder needs. The restore must report this with a kind of
    // its own.
    ASSERT_TRUE(writeBytes(m_folders.libraryFolder, "in the way"));
    try {
        restore(m_root.filePath("b.clcrypt"));
        ADD_FAILURE() << "the restore succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotCreateLibraryFolder);
    }
}

TEST_F(LibraryBackupTest, APhotoReplacedWhileTheBackupRunsIsInItUnderItsNewName)
{
    LibraryStore store(dataPath("calipra.sqlite"));
    // The store stays open while the backup runs, as it would in a running application, so the
    // backup has to read a database that another connection is using.
    Series series = seriesOfPhotos(store, {"a.jpg", "z.jpg"});
    const QString backupPath = m_root.filePath("calipra-backup.clcrypt");
    // After the first photo is in, another program replaces the last one, as an import into a
    // filled slot does: the new file, then the record, then the old file goes.
    bool replaced = false;
    // std::exchange() returns the old value, so only the first report does the replacement and
    // later ones return at once. A failing ASSERT in here leaves just this function, not the test,
    // which is why the test checks more afterwards.
    const BackupProgress replaceOnce = [&](qint64, qint64) {
        if (std::exchange(replaced, true))
            return;
        ASSERT_TRUE(writeBytes(libraryPath("z2.jpg"), "the replacement"));
        series.photos.last().fileRef = "z2.jpg";
        store.save(series);
        ASSERT_TRUE(QFile::remove(libraryPath("z.jpg")));
    };

    LibraryBackup::writeFile(m_folders, backupPath, "pass", replaceOnce);

    ASSERT_TRUE(replaced);
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    ASSERT_TRUE(QDir().mkpath(m_folders.libraryFolder));
    restore(backupPath);
    const QList<Series> restored = LibraryStore(dataPath("calipra.sqlite")).allSeries();
    ASSERT_EQ(restored.size(), 1);
    QStringList named;
    // The database and the photos must belong together: each name in the restored records needs
    // its file. A database copied before the swap with photos gathered after it would name z.jpg
    // and hold no such file.
    for (const PhotoRecord& photo : restored.first().photos) {
        named.append(photo.fileRef);
        EXPECT_TRUE(QFileInfo::exists(libraryPath(photo.fileRef))) << photo.fileRef.toStdString();
    }
    EXPECT_EQ(named, QStringList({"a.jpg", "z2.jpg"}));
    EXPECT_EQ(readBytes(libraryPath("z2.jpg")), "the replacement");
}

TEST_F(LibraryBackupTest, APhotoTheDatabaseNamesButTheFolderLacksFailsTheBackupWithItsName)
{
    LibraryStore store(dataPath("calipra.sqlite"));
    (void)seriesOfPhotos(store, {"here.jpg", "gone.jpg", "lost.jpg"});
    ASSERT_TRUE(QFile::remove(libraryPath("gone.jpg")));
    ASSERT_TRUE(QFile::remove(libraryPath("lost.jpg")));
    const QString destination = m_root.filePath("calipra-backup.clcrypt");

    try {
        LibraryBackup::writeFile(m_folders, destination, "pass");
        ADD_FAILURE() << "the backup succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotReadLibraryFile);
        // Both missing photos are named in one failure, so the user does not have to run the
        // backup again to learn of the second.
        EXPECT_TRUE(error.detail().endsWith(": gone.jpg, lost.jpg")) << error.what();
    }
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_EQ(entriesBesideOpenDatabase(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}))
        << "no database copy or lock left behind";
}

TEST_F(LibraryBackupTest, ALibraryKeptBeforeARestoreLeavesOutThePhotosItsDatabaseNamesButNoLongerHas)
{
    {
        // The inner block closes the store, so no connection is open when the library is kept and
        // restored below.
        LibraryStore store(dataPath("calipra.sqlite"));
        (void)seriesOfPhotos(store, {"here.jpg", "gone.jpg"});
    }
    ASSERT_TRUE(QFile::remove(libraryPath("gone.jpg")));
    const QString kept = m_root.filePath("kept.clcrypt");

    {
        // writeKeptLibrary() is given a lock that its caller already holds. Unlike writeFile(), it
        // does not throw for a photo that is missing but returns the names of those it left out.
        const std::unique_ptr<BackupLock> lock = BackupLock::take(RestoreWorkspace::of(m_folders));
        EXPECT_EQ(LibraryBackup::writeKeptLibrary(*lock, m_folders, kept, "pass"), QStringList({"gone.jpg"}));
    }

    EXPECT_EQ(extracted(kept).files.keys(), QStringList({"Library/here.jpg", "calipra.sqlite", "manifest.json"}));
    EXPECT_EQ(test::fileMode(kept), 0600);
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    ASSERT_TRUE(QDir().mkpath(m_folders.libraryFolder));
    restore(kept);
    // The series still has two photo records although only one file was kept: the database goes in
    // as it is, and the record of the missing photo is not removed.
    EXPECT_EQ(LibraryStore(dataPath("calipra.sqlite")).allSeries().first().photos.size(), 2);
    EXPECT_EQ(readBytes(libraryPath("here.jpg")), "here.jpg");
}

TEST_F(LibraryBackupTest, ThePreferencesGoIntoTheBackupForReadingAndARestoreLeavesTheLiveOnes)
{
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1"});
    m_folders.settingsFile = m_root.filePath("settings.json");
    ASSERT_TRUE(writeBytes(m_folders.settingsFile, R"({"autoCrop": true})"));
    const QString backupPath = m_root.filePath("b.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass");

    EXPECT_EQ(extracted(backupPath).files.value("Preferences/Calipra.json"), R"({"autoCrop": true})");
    // The live settings are changed after the backup, so the check that follows can tell settings
    // left alone from settings put back.
    ASSERT_TRUE(writeBytes(m_folders.settingsFile, R"({"autoCrop": false})"));
    (void)restore(backupPath);
    EXPECT_EQ(readBytes(m_folders.settingsFile), R"({"autoCrop": false})");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
}

// Photos are read for the manifest before any is written; one replaced or deleted in between is
// still written as the manifest describes it.
TEST_F(LibraryBackupTest, PhotosReplacedOrDeletedAfterTheirDigestAreWrittenAsTheManifestSays)
{
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1"});
    const QByteArray kept = randomBytes(200000);
    const QByteArray replaced = randomBytes(300000);
    ASSERT_TRUE(writeBytes(libraryPath("deleted.jpg"), kept));
    ASSERT_TRUE(writeBytes(libraryPath("replaced.jpg"), replaced));
    bool changed = false;
    // With a total of 1,000,000, a report at 499,999 returns and one at 500,000 makes the change.
    // The flag is needed because later reports also lie past the half.
    const BackupProgress changeHalfWay = [&](qint64 done, qint64 total) {
        // Every file is read twice; past the first half, writing has begun.
        if (changed || done * 2 < total)
            return;
        changed = true;
        EXPECT_TRUE(QFile::remove(libraryPath("deleted.jpg")));
        // The new photo is written under another name and then renamed, so the bytes of the old
        // file are not touched. QFile::rename() does not replace an existing file, hence the
        // removal before it.
        EXPECT_TRUE(writeBytes(libraryPath("new.jpg"), "other bytes"));
        EXPECT_TRUE(QFile::remove(libraryPath("replaced.jpg")));
        EXPECT_TRUE(QFile::rename(libraryPath("new.jpg"), libraryPath("replaced.jpg")));
    };
    const QString backupPath = m_root.filePath("b.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass", changeHalfWay);

    ASSERT_TRUE(changed);
    const Extracted backup = extracted(backupPath);
    EXPECT_EQ(backup.files.value("Library/deleted.jpg"), kept);
    EXPECT_EQ(backup.files.value("Library/replaced.jpg"), replaced);
}

// A photo written over in place while the backup runs no longer matches its digest: the backup
// fails, and what it wrote so far never opens as a whole backup.
TEST_F(LibraryBackupTest, APhotoChangedInPlaceWhileItIsWrittenFailsTheBackupThatThenNeverOpens)
{
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1"});
    ASSERT_TRUE(writeBytes(libraryPath("a.jpg"), randomBytes(3 << 20)));
    bool changed = false;
    const BackupProgress changeHalfWay = [&](qint64 done, qint64 total) {
        if (changed || done * 2 < total)
            return;
        changed = true;
        // Opening for reading and writing does not empty the file. Only its first 12 bytes change
        // and its size stays at 3 MiB, so the change shows in the digest but not in the size. The
        // bytes are flushed when the QFile goes out of scope.
        QFile photo(libraryPath("a.jpg"));
        EXPECT_TRUE(photo.open(QIODevice::ReadWrite) && photo.write("written over") == 12);
    };
    // Writing to a buffer instead of a file keeps the unfinished output, which the second half of
    // the test tries to open.
    QBuffer output;
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));

    try {
        LibraryBackup::write(m_folders, output, "pass", changeHalfWay);
        ADD_FAILURE() << "the backup succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotReadLibraryFile);
        EXPECT_TRUE(error.detail().endsWith("a.jpg: it changed while it was backed up")) << error.what();
    }

    ASSERT_TRUE(changed);
    QBuffer written;
    written.setData(output.data());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    try {
        // The beginning of the output may well decrypt, so the loop reads on until the reader
        // throws. Coming to a normal end would mean that a cut-off backup passes for a whole one.
        AgeDecryptingReader reader(written, "pass");
        while (reader.next()) {
        }
        ADD_FAILURE() << "the unfinished backup opened";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::corrupt);
    }
}

} // namespace
} // namespace calipra

#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryRestore.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace calipra {
namespace {

using namespace testing_files;

class LibraryBackupTest : public LibraryFolderFixture {
protected:
    // The archive inside a backup file, opened with the one-shot decryption.
    QJsonObject archiveIn(const QString& backupPath) const
    {
        const std::optional<QByteArray> container = readBytes(backupPath);
        EXPECT_TRUE(container.has_value());
        return QJsonDocument::fromJson(LibraryCrypto::decrypt(container.value_or(QByteArray()), "pass")).object();
    }

    RestoreReport restore(const QString& backupPath)
    {
        return LibraryRestore::restore(backupPath, "pass", m_folders, DatabaseHandover{[] {}, [] {}});
    }
};

TEST_F(LibraryBackupTest, RestoringABackupGivesBackEveryFileByteForByte)
{
    const QList<std::pair<QString, QByteArray>> photos{
        {"a.jpg", randomBytes((1 << 20) + 1)}, {"empty.jpg", {}}, {"b.heic", randomBytes(2)}, {".hidden", "dot"}};
    for (const auto& [name, bytes] : photos)
        ASSERT_TRUE(writeBytes(libraryPath(name), bytes));
    writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1", "CASE-2"});
    ASSERT_TRUE(writeBytes(dataPath("clinic_logo_1.png"), "logo"));
    const QString backupPath = m_root.filePath("calipra-backup.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass");

    // The streamed file is the one-shot container around the documented archive, the database as
    // one self-contained file.
    const QJsonObject archive = archiveIn(backupPath);
    QStringList expectedKeys{"db/calipra.sqlite", "meta/createdAt"};
    for (const auto& [name, bytes] : photos) {
        expectedKeys.append("lib/" + name);
        EXPECT_EQ(archive.value("lib/" + name).toString(), QString::fromLatin1(bytes.toBase64())) << name.toStdString();
    }
    expectedKeys.sort();
    EXPECT_EQ(archive.keys(), expectedKeys);
    // When it was made, in plain text that no reader takes for a file's Base64.
    const QDateTime created = QDateTime::fromString(archive.value("meta/createdAt").toString(), Qt::ISODate);
    EXPECT_EQ(created.timeSpec(), Qt::UTC);
    EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "clinic_logo_1.png"}))
        << "the database copy and the lock went with the backup";

    // Restored into an empty data folder: the same bytes under the same names.
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    ASSERT_TRUE(QDir().mkpath(m_folders.dataFolder));
    const RestoreReport report = restore(backupPath);
    EXPECT_EQ(report, (RestoreReport{5, {}, {}}));
    for (const auto& [name, bytes] : photos)
        EXPECT_EQ(readBytes(libraryPath(name)), bytes) << name.toStdString();
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1", "CASE-2"}));
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}))
        << "no log, no shared-memory file and no work file left behind";
}

TEST_F(LibraryBackupTest, BackupsAndSubFoldersOfTheLibraryFolderAreLeftOut)
{
    ASSERT_TRUE(writeBytes(libraryPath("photo.jpg"), "p"));
    ASSERT_TRUE(writeBytes(libraryPath("old.clcrypt"), "old"));
    ASSERT_TRUE(writeBytes(libraryPath("OLDER.CLCRYPT"), "older"));
    ASSERT_TRUE(QDir().mkpath(libraryPath("sub")));
    ASSERT_TRUE(writeBytes(libraryPath("sub/inner.jpg"), "inner"));

    LibraryBackup::writeFile(m_folders, libraryPath("calipra-backup.clcrypt"), "pass");
    LibraryBackup::writeFile(m_folders, m_root.filePath("next.clcrypt"), "pass");

    const QStringList onlyThePhoto{"lib/photo.jpg", "meta/createdAt"};
    EXPECT_EQ(archiveIn(libraryPath("calipra-backup.clcrypt")).keys(), onlyThePhoto);
    EXPECT_EQ(archiveIn(m_root.filePath("next.clcrypt")).keys(), onlyThePhoto);
}

TEST_F(LibraryBackupTest, AFailedBackupLeavesTheDestinationAsItWas)
{
    // A file that opens but fails when read, as a failing disk would.
    ASSERT_TRUE(QFile::link("/proc/self/mem", libraryPath("unreadable.jpg")));
    const QString destination = m_root.filePath("calipra-backup.clcrypt");
    ASSERT_TRUE(writeBytes(destination, "the previous backup"));
    try {
        LibraryBackup::writeFile(m_folders, destination, "pass");
        ADD_FAILURE() << "the backup succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotReadLibraryFile);
    }
    EXPECT_EQ(readBytes(destination), "the previous backup");
    EXPECT_EQ(entries(m_root.path()), QStringList({"Calipra", "calipra-backup.clcrypt"}));

    try {
        LibraryBackup::writeFile(m_folders, m_root.filePath("missing/backup.clcrypt"), "pass");
        ADD_FAILURE() << "the backup succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotWrite);
    }
}

TEST_F(LibraryBackupTest, MembersLandOnlyInTheLibraryFolderAndTheDatabase)
{
    ASSERT_TRUE(writeBytes(libraryPath("bad.jpg"), "kept"));
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    const QByteArray archive = archiveOf({
        {"lib/../../outside.txt", "escaped"},
        {"lib/../calipra.sqlite", *database},
        {"photo.jpg", "no prefix"},
        {"lib/good.jpg", "good"},
        {"lib/no-such-folder/x.jpg", "x"},
        {"db/", "the data folder itself"},
        {"db/clinic_logo_1.png", "not a database file"},
        {"db/calipra.sqlite-shm", "stale shared memory"},
    });
    // Same archive plus one member that is not Base64, next to a file it must leave alone.
    const QByteArray withBadMember = archive.chopped(1) + R"(,"lib/bad.jpg":"not Base64!"})";
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"), withBadMember, "pass"));

    const RestoreReport report = restore(m_root.filePath("b.clcrypt"));

    EXPECT_FALSE(QFile::exists(m_root.filePath("outside.txt")));
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1"}));
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "no prefix");
    EXPECT_EQ(readBytes(libraryPath("good.jpg")), "good");
    EXPECT_EQ(readBytes(libraryPath("bad.jpg")), "kept");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
    EXPECT_EQ(report.restoredCount, 3);
    QStringList skipped = report.skippedKeys;
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({"db/", "db/calipra.sqlite-shm", "db/clinic_logo_1.png", "lib/../../outside.txt",
                                    "lib/bad.jpg", "lib/no-such-folder/x.jpg"}));
}

TEST_F(LibraryBackupTest, TheLibraryFolderIsCreatedWhenMissing)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"),
                                      archiveOf({{"lib/a.jpg", "a"}, {"db/calipra.sqlite", *database}}), "pass"));
    ASSERT_TRUE(QDir(m_folders.libraryFolder).removeRecursively());
    EXPECT_EQ(restore(m_root.filePath("b.clcrypt")).restoredCount, 2);
    EXPECT_EQ(readBytes(libraryPath("a.jpg")), "a");

    // A file where the folder should be.
    ASSERT_TRUE(QDir(m_folders.libraryFolder).removeRecursively());
    ASSERT_TRUE(writeBytes(m_folders.libraryFolder, "in the way"));
    try {
        restore(m_root.filePath("b.clcrypt"));
        ADD_FAILURE() << "the restore succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::cannotCreateLibraryFolder);
    }
}

} // namespace
} // namespace calipra

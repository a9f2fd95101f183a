#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/DecryptedBackup.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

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

    RestoreReport restore(const QString& backupPath, const QString& passphrase = "pass")
    {
        DecryptedBackup backup = DecryptedBackup::open(backupPath, passphrase, m_folders.dataFolder);
        return backup.extract(m_folders);
    }
};

TEST_F(LibraryBackupTest, RestoringABackupGivesBackEveryFileByteForByte)
{
    const QList<std::pair<QString, QByteArray>> photos{
        {"a.jpg", randomBytes((1 << 20) + 1)}, {"empty.jpg", {}}, {"b.heic", randomBytes(2)}, {".hidden", "dot"}};
    for (const auto& [name, bytes] : photos)
        ASSERT_TRUE(writeBytes(libraryPath(name), bytes));
    const QByteArray database = randomBytes(3000);
    const QByteArray log = randomBytes(100);
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite"), database));
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-wal"), log));
    ASSERT_TRUE(writeBytes(dataPath("clinic_logo_1.png"), "logo"));
    const QString backupPath = m_root.filePath("calipra-backup.clcrypt");

    LibraryBackup::writeFile(m_folders, backupPath, "pass");

    // The streamed file is the one-shot container around the documented archive.
    QJsonObject expected;
    for (const auto& [name, bytes] : photos)
        expected.insert("lib/" + name, QString::fromLatin1(bytes.toBase64()));
    expected.insert("db/calipra.sqlite", QString::fromLatin1(database.toBase64()));
    expected.insert("db/calipra.sqlite-wal", QString::fromLatin1(log.toBase64()));
    EXPECT_EQ(archiveIn(backupPath), expected);

    // Restored into an empty data folder: the same bytes under the same names.
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("Restored"));
    ASSERT_TRUE(QDir().mkpath(m_folders.dataFolder));
    const RestoreReport report = restore(backupPath);
    EXPECT_EQ(report, (RestoreReport{6, {}}));
    for (const auto& [name, bytes] : photos)
        EXPECT_EQ(readBytes(libraryPath(name)), bytes) << name.toStdString();
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite")), database);
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite-wal")), log);
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "calipra.sqlite-wal"}))
        << "no shared-memory file and no temporary file left behind";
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

    const QStringList onlyThePhoto{"lib/photo.jpg"};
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

TEST_F(LibraryBackupTest, MembersAreWrittenOnlyInsideTheDataFolder)
{
    ASSERT_TRUE(writeBytes(libraryPath("bad.jpg"), "kept"));
    const QByteArray archive = archiveOf({
        {"lib/../../outside.txt", "escaped"},
        {"lib/../calipra.sqlite", "database"},
        {"photo.jpg", "no prefix"},
        {"lib/good.jpg", "good"},
        {"lib/no-such-folder/x.jpg", "x"},
        {"db/", "the data folder itself"},
    });
    // Same archive plus one member that is not Base64, next to a file it must leave alone.
    const QByteArray withBadMember = archive.chopped(1) + R"(,"lib/bad.jpg":"not Base64!"})";
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"), withBadMember, "pass"));

    const RestoreReport report = restore(m_root.filePath("b.clcrypt"));

    EXPECT_FALSE(QFile::exists(m_root.filePath("outside.txt")));
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite")), "database");
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "no prefix");
    EXPECT_EQ(readBytes(libraryPath("good.jpg")), "good");
    EXPECT_EQ(readBytes(libraryPath("bad.jpg")), "kept");
    EXPECT_EQ(report.restoredCount, 3);
    QStringList skipped = report.skippedKeys;
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({"db/", "lib/../../outside.txt", "lib/bad.jpg", "lib/no-such-folder/x.jpg"}));
}

TEST_F(LibraryBackupTest, TheLibraryFolderIsCreatedWhenMissing)
{
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"), archiveOf({{"lib/a.jpg", "a"}}), "pass"));
    ASSERT_TRUE(QDir(m_folders.libraryFolder).removeRecursively());
    EXPECT_EQ(restore(m_root.filePath("b.clcrypt")).restoredCount, 1);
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

using Failure = std::variant<LibraryCryptoError::Kind, BackupError::Kind>;

struct UnopenableBackup {
    const char* name;
    std::optional<QByteArray> archive; // none: no file at all
    Failure failure;
    QString passphrase = "pass";
    qsizetype truncatedTo = -1;
};

void PrintTo(const UnopenableBackup& backup, std::ostream* stream)
{
    *stream << backup.name;
}

class LibraryBackupUnopenable : public LibraryBackupTest, public testing::WithParamInterface<UnopenableBackup> {};

TEST_P(LibraryBackupUnopenable, FailsBeforeChangingAnything)
{
    const UnopenableBackup& backup = GetParam();
    ASSERT_TRUE(writeBytes(libraryPath("photo.jpg"), "current"));
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite"), "current database"));
    const QString path = m_root.filePath("b.clcrypt");
    if (backup.archive) {
        QByteArray container = LibraryCrypto::encrypt(*backup.archive, "pass");
        if (backup.truncatedTo >= 0)
            container.truncate(backup.truncatedTo);
        ASSERT_TRUE(writeBytes(path, container));
    }
    const QStringList before = entries(m_folders.dataFolder);

    std::optional<Failure> failure;
    try {
        (void)DecryptedBackup::open(path, backup.passphrase, m_folders.dataFolder);
    } catch (const LibraryCryptoError& error) {
        failure = error.kind();
    } catch (const BackupError& error) {
        failure = error.kind();
    }

    EXPECT_EQ(failure, backup.failure);
    EXPECT_EQ(entries(m_folders.dataFolder), before) << "no decrypted file left behind";
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "current");
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite")), "current database");
}

const QByteArray goodArchive = R"({"lib/photo.jpg":"YmFja3Vw","db/calipra.sqlite":"YmFja3Vw"})";

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryBackupUnopenable,
    testing::Values(
        UnopenableBackup{"WrongPassphrase", goodArchive, LibraryCryptoError::wrongPassphrase, "Pass"},
        UnopenableBackup{"Truncated", goodArchive, LibraryCryptoError::corrupt, "pass", 20},
        UnopenableBackup{"TagCutOff", goodArchive, LibraryCryptoError::wrongPassphrase, "pass", 60},
        UnopenableBackup{"Missing", std::nullopt, BackupError::cannotReadBackup},
        UnopenableBackup{"NotJson", "photos", BackupError::notAnArchive},
        UnopenableBackup{"JsonArray", R"(["lib/photo.jpg"])", BackupError::notAnArchive},
        UnopenableBackup{"NumberMember", R"({"lib/photo.jpg":"YmFja3Vw","n":1})", BackupError::notAnArchive},
        UnopenableBackup{"UnfinishedObject", R"({"lib/photo.jpg":"YmFja3Vw")", BackupError::notAnArchive}),
    [](const testing::TestParamInfo<UnopenableBackup>& backup) { return std::string(backup.param.name); });

} // namespace
} // namespace calipra

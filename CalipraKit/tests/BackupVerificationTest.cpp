/*
 * Backs up a small library, or builds an archive by hand, and checks what BackupVerification
 * reports or throws. The intact paths compare the whole report: counts, format version, creation
 * time and whether a manifest was checked. The failing paths separate two layers: a wrong
 * passphrase or altered file raises LibraryCryptoError, while a file that decrypts properly but
 * holds a bad database raises BackupError.
 */
#include "CalipraKit/Backup/BackupVerification.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing_files;

class BackupVerificationTest : public LibraryFolderFixture {
protected:
    QString backUp()
    {
        writeLibraryDatabase(dataPath("calipra.sqlite"), {"CASE-1", "CASE-2"});
        // Random bytes suffice because the photos are counted, not decoded. EXPECT is used since
        // gtest's ASSERT macros need a function returning void.
        for (const char* name : {"a.jpg", "b.jpg", "c.heic"})
            EXPECT_TRUE(writeBytes(libraryPath(name), randomBytes(70000)));
        EXPECT_TRUE(writeBytes(dataPath("clinic_logo_1.png"), "logo"));
        const QString path = m_root.filePath("b.clcrypt");
        LibraryBackup::writeFile(m_folders, path, "pass");
        return path;
    }
};

TEST_F(BackupVerificationTest, CountsWhatABackupHoldsAndTouchesNothing)
{
    const QString backup = backUp();
    // Taken after the backup is written, so the final comparison covers the backup file itself and
    // would also show any leftover in the root folder.
    const QMap<QString, QByteArray> before = tree(m_root.path());

    const BackupVerification::Report report = BackupVerification::verify(backup, "pass");

    EXPECT_EQ(report.formatVersion, 3);
    EXPECT_EQ(report.patients, 2);
    EXPECT_EQ(report.photos, 3);
    EXPECT_EQ(report.logos, 1);
    EXPECT_TRUE(report.checkedAgainstManifest);
    ASSERT_TRUE(report.createdAt);
    EXPECT_LE(std::abs(report.createdAt->secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(tree(m_root.path()), before);
}

TEST_F(BackupVerificationTest, BackupsOfEarlierVersionsAreCheckedToo)
{
    for (const int version : {1, 2}) {
        const QString fixture = QStringLiteral(CALIPRA_TEST_DATA_DIR "/backups/version-%1.clcrypt").arg(version);
        const BackupVerification::Report report = BackupVerification::verify(fixture, "fixture passphrase");
        // The creation time is copied from the report itself, so this comparison leaves it open;
        // the next line only requires that one is present.
        EXPECT_EQ(report, (BackupVerification::Report{version, report.createdAt, 2, 1, 0, false})) << version;
        EXPECT_TRUE(report.createdAt) << version;
    }
}

TEST_F(BackupVerificationTest, ADamagedBackupOrAWrongPassphraseFails)
{
    const QString backup = backUp();
    EXPECT_THROW((void)BackupVerification::verify(backup, "Pass"), LibraryCryptoError);
    QByteArray damaged = readBytes(backup).value();
    // Flips the lowest bit of the middle byte, leaving the file's length unchanged.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
    ASSERT_TRUE(writeBytes(backup, damaged));
    try {
        (void)BackupVerification::verify(backup, "pass");
        ADD_FAILURE() << "a damaged backup passed";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::corrupt);
    }
}

TEST_F(BackupVerificationTest, ADamagedDatabaseInsideAnIntactFileFails)
{
    // The encryption is valid and the passphrase matches, so only the 8192 random bytes standing
    // where the database belongs can cause the failure.
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"),
                                      archiveOf({{"db/calipra.sqlite", randomBytes(8192)}}), "pass"));
    try {
        (void)BackupVerification::verify(m_root.filePath("b.clcrypt"), "pass");
        ADD_FAILURE() << "a damaged database passed";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::databaseUnusable);
    }
}

} // namespace
} // namespace calipra

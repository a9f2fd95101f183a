/*
 * Restores one backup file per container version into an empty library and checks what arrives:
 * the restored count, both patient codes in the database, and the photo's bytes, compared by
 * SHA-256 so that a single changed byte shows.
 */
#include "CalipraKit/Backup/LibraryRestore.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>

namespace calipra {
namespace {

using namespace testing_files;

// Backups made by earlier releases, kept as files: each holds patients FIX-1 and FIX-2 and one photo.
class EarlierBackupVersions : public LibraryFolderFixture, public testing::WithParamInterface<const char*> { };

TEST_P(EarlierBackupVersions, RestoreIntoAnEmptyLibrary)
{
    const QString backup = QStringLiteral(CALIPRA_TEST_DATA_DIR "/backups/%1").arg(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(QFileInfo::exists(backup));

    // Both handover callbacks do nothing, as the test itself keeps no database open.
    const RestoreReport report
        = LibraryRestore::restore(backup, "fixture passphrase", m_folders, DatabaseHandover{[] {}, [] {}});

    EXPECT_EQ(report.restoredCount, 2);
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"FIX-1", "FIX-2"}));
    const std::optional<QByteArray> photo = readBytes(libraryPath("8442DAD3-C8D4-475C-B6CA-51CDD780CBBA.jpg"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(QCryptographicHash::hash(*photo, QCryptographicHash::Sha256).toHex(),
              "a0f4e52d497a658cb8d4e9d8fd7852cca6cd1294abc4fd2b9c282a3e86df448a");
}

INSTANTIATE_TEST_SUITE_P(Containers, EarlierBackupVersions, testing::Values("version-1.clcrypt", "version-2.clcrypt"),
                         [](const testing::TestParamInfo<const char*>& container) {
                             // The first nine characters are either "version-1" or not, and
                             // anything else is named Version2. A third file needs its own branch,
                             // or gtest meets a duplicate name.
                             return std::string(container.param).substr(0, 9) == "version-1" ? "Version1" : "Version2";
                         });

} // namespace
} // namespace calipra

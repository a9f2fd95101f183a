#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Backup/PreviousDatabase.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>


namespace calipra {
namespace {

using namespace testing_files;

// Stands in for the application's store: one connection to the data folder's database.
class Connection {
public:
    explicit Connection(QString path)
        : m_path(std::move(path))
    {
    }

    DatabaseHandover handover()
    {
        return {[this] {
                    events.append("close");
                    m_database.reset();
                },
                [this] {
                    events.append("open");
                    m_database.reset();
                    auto database = std::make_unique<SQLite::Database>(m_path.toStdString(), SQLite::OPEN_READWRITE);
                    (void)codes(*database); // throws when the file is no database
                    m_database = std::move(database);
                }};
    }

    static QStringList codes(SQLite::Database& database)
    {
        QStringList found;
        SQLite::Statement query(database, "SELECT code FROM patients ORDER BY code");
        while (query.executeStep())
            found.append(QString::fromStdString(query.getColumn(0).getString()));
        return found;
    }

    [[nodiscard]] bool isOpen() const { return m_database != nullptr; }
    QStringList codes() { return codes(*m_database); }

    QStringList events;

private:
    QString m_path;
    std::unique_ptr<SQLite::Database> m_database;
};

class LibraryRestoreTest : public LibraryFolderFixture {
protected:
    static void createDatabase(const QString& path, const QStringList& codes)
    {
        SQLite::Database database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec("CREATE TABLE patients (code TEXT NOT NULL)");
        for (const QString& code : codes) {
            SQLite::Statement insert(database, "INSERT INTO patients (code) VALUES (?)");
            insert.bind(1, code.toStdString());
            insert.exec();
        }
    }

    // A backup of another library holding these patients and one photo.
    QString backupOf(const QStringList& codes)
    {
        const LibraryFolders other = LibraryFolders::inDataFolder(m_root.filePath("Other"));
        EXPECT_TRUE(QDir().mkpath(other.libraryFolder));
        createDatabase(QDir(other.dataFolder).filePath("calipra.sqlite"), codes);
        EXPECT_TRUE(writeBytes(QDir(other.libraryFolder).filePath("backup-photo.jpg"), "from the backup"));
        const QString path = m_root.filePath("calipra-backup.clcrypt");
        LibraryBackup::writeFile(other, path, "pass");
        return path;
    }
};

TEST_F(LibraryRestoreTest, ReplacesTheDatabaseAndAddsTheBackupsPhotos)
{
    const QString backup = backupOf({"CASE-1", "CASE-2"});
    createDatabase(dataPath("calipra.sqlite"), {"OLD"});
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-wal"), "a stale log the backup does not have"));
    ASSERT_TRUE(writeBytes(libraryPath("current-photo.jpg"), "current"));
    Connection connection(dataPath("calipra.sqlite"));

    const RestoreReport report = LibraryRestore::restore(backup, "pass", m_folders, connection.handover());

    EXPECT_EQ(report.restoredCount, 2);
    EXPECT_EQ(connection.events, QStringList({"close", "open"}));
    ASSERT_TRUE(connection.isOpen());
    EXPECT_EQ(connection.codes(), QStringList({"CASE-1", "CASE-2"}));
    EXPECT_EQ(readBytes(libraryPath("backup-photo.jpg")), "from the backup");
    EXPECT_EQ(readBytes(libraryPath("current-photo.jpg")), "current") << "photos not in the backup stay";
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}))
        << "the stale log, the set-aside database and the decrypted archive are gone";
}

TEST_F(LibraryRestoreTest, AnUnopenableRestoredDatabaseLeavesThePreviousLibraryWorking)
{
    ASSERT_TRUE(writeEncryptedArchive(m_root.filePath("b.clcrypt"),
                                      archiveOf({{"db/calipra.sqlite", "this is no database"},
                                                 {"db/calipra.sqlite-wal", "nor a log"},
                                                 {"lib/backup-photo.jpg", "from the backup"}}),
                                      "pass"));
    createDatabase(dataPath("calipra.sqlite"), {"OLD"});
    const std::optional<QByteArray> previousBytes = readBytes(dataPath("calipra.sqlite"));
    ASSERT_TRUE(previousBytes.has_value());
    Connection connection(dataPath("calipra.sqlite"));

    try {
        LibraryRestore::restore(m_root.filePath("b.clcrypt"), "pass", m_folders, connection.handover());
        ADD_FAILURE() << "the restore succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::restoredDatabaseUnusable);
    }

    EXPECT_EQ(connection.events, QStringList({"close", "open", "open"}));
    ASSERT_TRUE(connection.isOpen()) << "reopened on the previous database";
    EXPECT_EQ(connection.codes(), QStringList({"OLD"}));
    EXPECT_FALSE(QFile::exists(dataPath("calipra.sqlite-wal"))) << "the restored log went with its database";
    EXPECT_FALSE(QFile::exists(dataPath("calipra.sqlite-shm")));
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
}

TEST_F(LibraryRestoreTest, AWrongPassphraseNeverClosesTheDatabase)
{
    const QString backup = backupOf({"CASE-1"});
    createDatabase(dataPath("calipra.sqlite"), {"OLD"});
    Connection connection(dataPath("calipra.sqlite"));
    connection.handover().open();
    connection.events.clear();

    try {
        LibraryRestore::restore(backup, "wrong", m_folders, connection.handover());
        ADD_FAILURE() << "the restore succeeded";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::wrongPassphrase);
    }

    EXPECT_TRUE(connection.events.isEmpty());
    EXPECT_EQ(connection.codes(), QStringList({"OLD"}));
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
}

TEST_F(LibraryRestoreTest, ASetAsideDatabaseComesBackUnlessDiscarded)
{
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite"), "previous"));
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-wal"), "previous log"));
    {
        PreviousDatabase previous = PreviousDatabase::setAside(m_folders.dataFolder);
        EXPECT_FALSE(QFile::exists(dataPath("calipra.sqlite")));
        EXPECT_FALSE(QFile::exists(dataPath("calipra.sqlite-wal")));
        ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite"), "restored"));
        ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-shm"), "restored shared memory"));
    }
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite")), "previous");
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite-wal")), "previous log");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite", "calipra.sqlite-wal"}));

    PreviousDatabase previous = PreviousDatabase::setAside(m_folders.dataFolder);
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite"), "restored"));
    previous.discard();
    EXPECT_EQ(readBytes(dataPath("calipra.sqlite")), "restored");
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
}

} // namespace
} // namespace calipra

/*
 * Restores backups over a live library and checks that the swap happens completely or not at all.
 * Tests make a backup of a second library or build an archive by hand, create the live library,
 * note its files and then call LibraryRestore, directly or as prepare() followed by commit().
 * Connection plays the application's database and records when it is told to close and to open,
 * which shows how far a restore got before it failed. A table of refused backups, a file size
 * limit and a small mounted disk provide the failures.
 */
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Crypto/LibraryCryptoError.h"

#include "BackupTestFiles.h"
#include "IndependentContainer.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <QProcess>

#include <chrono>
#include <future>
#include <variant>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calipra {
namespace {

using namespace testing_files;

// Stands in for the application's store: one connection to the data folder's database.
class Connection {
public:
    // Only remembers the path. The database is opened through the open function of handover(), so
    // isOpen() is false until then.
    explicit Connection(QString path)
        : m_path(std::move(path))
    {
    }

    // The functions keep a pointer to this object, so the Connection must outlive the handover and
    // stay where it is. Each call is recorded before it does anything, so an open that fails shows
    // in events as well.
    DatabaseHandover handover()
    {
        return {[this] {
                    events.append("close");
                    m_database.reset();
                },
                [this] {
                    events.append("open");
                    m_database.reset();
                    // Refuses as many opens as the test asked for, then works again. With
                    // failingOpens at 1 the first open throws and the second goes through.
                    if (failingOpens > 0) {
                        --failingOpens;
                        throw std::runtime_error("refused");
                    }
                    // SQLite does not read the file on opening it, so a file that is no database
                    // is noticed only by the query. The connection becomes the current one after
                    // that query has succeeded; until then isOpen() stays false.
                    auto database = std::make_unique<SQLite::Database>(m_path.toStdString(), SQLite::OPEN_READWRITE);
                    (void)codes(*database); // throws when the file is no database
                    m_database = std::move(database);
                }};
    }

    // Sorted by code, so the result can be compared with a fixed list whatever the order of the
    // rows.
    static QStringList codes(SQLite::Database& database)
    {
        QStringList found;
        SQLite::Statement query(database, "SELECT code FROM patients ORDER BY code");
        while (query.executeStep())
            found.append(QString::fromStdString(query.getColumn(0).getString()));
        return found;
    }

    [[nodiscard]] bool isOpen() const { return m_database != nullptr; }
    // Needs an open database, so tests whose open might have failed check isOpen() first.
    QStringList codes() { return codes(*m_database); }

    // The close and open calls in the order they came. An empty list after a failed restore means
    // that the live database was left in use throughout.
    QStringList events;
    int failingOpens = 0;

private:
    QString m_path;
    std::unique_ptr<SQLite::Database> m_database;
};

class LibraryRestoreTest : public LibraryFolderFixture {
protected:
    // A backup of another library holding these patients and one photo.
    QString backupOf(const QStringList& codes)
    {
        // The other library lies beside the data folder, inside the same temporary folder, and its
        // photo has another name than the live one. A restore therefore adds a photo instead of
        // replacing one. The path of the backup is fixed, so a second call in a test would write
        // over the first backup.
        const LibraryFolders other = LibraryFolders::inDataFolder(m_root.filePath("Other"));
        EXPECT_TRUE(QDir().mkpath(other.libraryFolder));
        writeLibraryDatabase(QDir(other.dataFolder).filePath("calipra.sqlite"), codes);
        EXPECT_TRUE(writeBytes(QDir(other.libraryFolder).filePath("backup-photo.jpg"), "from the backup"));
        const QString path = m_root.filePath("calipra-backup.clcrypt");
        LibraryBackup::writeFile(other, path, "pass");
        return path;
    }

    // The current library: patient OLD and one photo.
    void createLiveLibrary()
    {
        writeLibraryDatabase(dataPath("calipra.sqlite"), {"OLD"});
        ASSERT_TRUE(writeBytes(libraryPath("photo.jpg"), "current"));
    }
};

TEST_F(LibraryRestoreTest, ReplacesTheDatabaseAndAddsTheBackupsPhotos)
{
    const QString backup = backupOf({"CASE-1", "CASE-2"});
    createLiveLibrary();
    // SQLite takes a journal beside a database for its own and may roll it back. Left next to the
    // restored database, this one would belong to another file, so the restore has to clear it
    // away.
    ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-journal"), "a stale journal the backup does not have"));
    Connection connection(dataPath("calipra.sqlite"));

    const RestoreReport report = LibraryRestore::restore(backup, "pass", m_folders, connection.handover());

    // The database and the one photo of the backup.
    EXPECT_EQ(report.restoredCount, 2);
    EXPECT_EQ(connection.events, QStringList({"close", "open"}));
    ASSERT_TRUE(connection.isOpen());
    EXPECT_EQ(connection.codes(), QStringList({"CASE-1", "CASE-2"}));
    EXPECT_EQ(readBytes(libraryPath("backup-photo.jpg")), "from the backup");
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "current") << "photos not in the backup stay";
    EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}))
        << "the stale journal, the previous library and the staging folder are gone";
}

TEST_F(LibraryRestoreTest, AWrongPassphraseNeverClosesTheDatabase)
{
    const QString backup = backupOf({"CASE-1"});
    createLiveLibrary();
    Connection connection(dataPath("calipra.sqlite"));
    // The connection is opened first and its events cleared, so whatever is recorded later comes
    // from the restore.
    connection.handover().open();
    connection.events.clear();

    try {
        LibraryRestore::restore(backup, "wrong", m_folders, connection.handover());
        ADD_FAILURE() << "the restore succeeded";
    } catch (const LibraryCryptoError& error) {
        EXPECT_EQ(error.kind(), LibraryCryptoError::wrongPassphrase);
    }

    // The passphrase is found to be wrong before the application is asked to let go of its
    // database, which goes on answering queries on the old library.
    EXPECT_TRUE(connection.events.isEmpty());
    EXPECT_EQ(connection.codes(), QStringList({"OLD"}));
    EXPECT_EQ(entriesBesideOpenDatabase(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
}

TEST_F(LibraryRestoreTest, ARestoredDatabaseThatWillNotOpenBringsThePreviousLibraryBack)
{
    const QString backup = backupOf({"CASE-1"});
    createLiveLibrary();
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);
    Connection connection(dataPath("calipra.sqlite"));
    // The first open, on the restored database, is refused, and the second, on the previous one,
    // succeeds. This gives the events close, open, open.
    connection.failingOpens = 1;

    try {
        LibraryRestore::restore(backup, "pass", m_folders, connection.handover());
        ADD_FAILURE() << "the restore succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::restoredDatabaseUnusable);
    }

    EXPECT_EQ(connection.events, QStringList({"close", "open", "open"}));
    ASSERT_TRUE(connection.isOpen()) << "reopened on the previous database";
    EXPECT_EQ(connection.codes(), QStringList({"OLD"}));
    // Compares the whole data folder with its state before the restore, so the photo that came
    // with the backup must be gone again as well as the database.
    EXPECT_EQ(treeBesideOpenDatabase(m_folders.dataFolder), before);
}

TEST_F(LibraryRestoreTest, ALinkInThePhotoFolderIsLeftAloneAndReported)
{
    const QString backup = backupOf({"CASE-1"});
    createLiveLibrary();
    const QString outside = m_root.filePath("outside.jpg");
    ASSERT_TRUE(writeBytes(outside, "not part of the library"));
    // The link has the name of the photo in the backup. Writing through it would change a file
    // outside the library.
    ASSERT_TRUE(QFile::link(outside, libraryPath("backup-photo.jpg")));

    const RestoreReport report = LibraryRestore::restore(backup, "pass", m_folders, DatabaseHandover{[] {}, [] {}});

    EXPECT_EQ(report.linksLeftAlone, QStringList({"backup-photo.jpg"}));
    EXPECT_EQ(QFileInfo(libraryPath("backup-photo.jpg")).symLinkTarget(), outside);
    EXPECT_EQ(readBytes(outside), "not part of the library");
    // The link does not stop the restore: the database is still replaced, and the link is only
    // reported.
    EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1"}));
}

TEST_F(LibraryRestoreTest, BackupsOfBothContainerVersionsMadeElsewhereRestoreWithOrWithoutTheirDate)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    // As earlier versions wrote it, and as this one does, saying when in plain text.
    const QByteArray undated = archiveOf({{"lib/photo.jpg", "from elsewhere"}, {"db/calipra.sqlite", *database}});
    const QDateTime created(QDate(2026, 11, 2), QTime(8, 15), Qt::UTC);
    // The dated archive is the undated one with a single member added, so any difference in the
    // results comes from the date.
    QJsonObject datedObject = QJsonDocument::fromJson(undated).object();
    datedObject.insert("meta/createdAt", created.toString(Qt::ISODate));
    const QByteArray dated = QJsonDocument(datedObject).toJson(QJsonDocument::Compact);
    const QString path = m_root.filePath("elsewhere.clcrypt");
    const struct {
        QString seal;
        QByteArray archive;
    } cases[] = {{"seal-version-1", undated}, {"seal", undated}, {"seal", dated}};
    for (const auto& [seal, archive] : cases) {
        const std::string label = seal.toStdString() + (archive == dated ? " dated" : " undated");
        const std::optional<QByteArray> container = independentContainer(seal, archive, "pass");
        ASSERT_TRUE(container.has_value()) << label;
        ASSERT_TRUE(writeBytes(path, *container)) << label;
        // Each round starts from a live photo with other bytes under the same name, so the check
        // of photo.jpg proves that this round replaced it.
        createLiveLibrary();

        RestoreReport report;
        {
            const std::unique_ptr<PreparedRestore> prepared = LibraryRestore::prepare(path, "pass", m_folders);
            // Without a date of its own the backup takes the time its file was last changed. With
            // one, the date inside wins over that of the file written just now.
            EXPECT_EQ(prepared->summary().createdAt, archive == dated ? created : QFileInfo(path).lastModified())
                << label;
            report = prepared->commit(DatabaseHandover{[] {}, [] {}});
        }

        // The count is the same with and without the date: the member that holds it is not a file
        // to restore.
        EXPECT_EQ(report.restoredCount, 2) << label;
        EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"CASE-1"})) << label;
        EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "from elsewhere") << label;
        EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"})) << label;
        EXPECT_EQ(entries(m_folders.libraryFolder), QStringList({"photo.jpg"})) << label << ": no file for the date";
    }
}

TEST_F(LibraryRestoreTest, APreparedRestoreSaysWhatTheBackupHoldsAndDroppedChangesNothing)
{
    const QString backup = backupOf({"CASE-1", "CASE-2", "CASE-3"});
    createLiveLibrary();
    // Takes in the whole temporary folder, so traces left beside the data folder would show too.
    const QMap<QString, QByteArray> before = tree(m_root.path());

    {
        const std::unique_ptr<PreparedRestore> prepared = LibraryRestore::prepare(backup, "pass", m_folders);
        EXPECT_EQ(prepared->summary().patientCount, 3);
        EXPECT_LE(std::abs(prepared->summary().createdAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
        // The work folder exists as long as the prepared restore does. Dropping it without a
        // commit removes the folder, as the comparison after the block shows.
        EXPECT_TRUE(QFileInfo::exists(prepared->workspace().folder));
    }

    EXPECT_EQ(tree(m_root.path()), before);
}

TEST_F(LibraryRestoreTest, ABackupThatDoesNotSayWhenItWasMadeIsDatedByItsFile)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    const QString backup = m_root.filePath("earlier.clcrypt");
    ASSERT_TRUE(writeEncryptedArchive(backup, archiveOf({{"db/calipra.sqlite", *database}}), "pass"));
    // A time far from now, so that it cannot be confused with the moment the test runs.
    const QDateTime written(QDate(2025, 3, 12), QTime(9, 30), Qt::UTC);
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }

    const std::unique_ptr<PreparedRestore> prepared = LibraryRestore::prepare(backup, "pass", m_folders);

    // The summary gives this time and one patient. Two QDateTime values are equal when they mean
    // the same moment, even if one is in UTC and the other in local time.
    EXPECT_EQ(prepared->summary(), (BackupSummary{written, 1}));
}

TEST_F(LibraryRestoreTest, TheLibraryKeptBeforeTheSwapRestoresItself)
{
    const QString backup = backupOf({"CASE-1"});
    createLiveLibrary();
    const QString kept = m_root.filePath("kept.clcrypt");
    Connection connection(dataPath("calipra.sqlite"));

    {
        // The order matters: the live library is kept while it is still in place, and only then
        // does commit() swap it out. The block ends the prepared restore, and with it its work
        // folder, before the next restore begins.
        const std::unique_ptr<PreparedRestore> prepared = LibraryRestore::prepare(backup, "pass", m_folders);
        // The list would name photos that the database knows but the folder lacks.
        EXPECT_EQ(prepared->keepLiveLibrary(kept, "pass"), QStringList()) << "the live library is whole";
        prepared->commit(connection.handover());
    }
    ASSERT_EQ(connection.codes(), QStringList({"CASE-1"}));
    LibraryRestore::restore(kept, "pass", m_folders, connection.handover());

    EXPECT_EQ(connection.codes(), QStringList({"OLD"}));
    EXPECT_EQ(readBytes(libraryPath("photo.jpg")), "current");
}

using Failure = std::variant<LibraryCryptoError::Kind, BackupError::Kind>;

// One row of the table of refusals: what the file holds, how it is damaged or opened, and what the
// restore must answer. Fields with a default describe an undamaged container, the right passphrase
// and an ordinary library folder, so a row states only what differs.
struct RefusedBackup {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    std::optional<QByteArray> archive; // none: no file at all
    Failure failure;
    QString passphrase = "pass";
    // Size in bytes to cut the encrypted container to; a negative number leaves it whole.
    qsizetype truncatedTo = -1;
    // What the refusal names: the member, the folder.
    QString detail = {};
    // The library folder is a link to a folder beside the data folder.
    bool libraryIsLink = false;
};

// GoogleTest finds this function by the type of its argument and uses it in messages, which would
// otherwise show the raw bytes of the structure.
void PrintTo(const RefusedBackup& backup, std::ostream* stream)
{
    *stream << backup.name;
}

class RefusedRestore : public LibraryRestoreTest, public testing::WithParamInterface<RefusedBackup> { };

// Runs one row of the table against a live library. The order is fixed: the library and the backup
// are complete before the folder is noted, so any difference afterwards comes from the restore.
TEST_P(RefusedRestore, LeavesTheLibraryByteForByteAndSaysWhy)
{
    const RefusedBackup& backup = GetParam();
    createLiveLibrary();
    const QString elsewhere = m_root.filePath("elsewhere");
    if (backup.libraryIsLink) {
        // The real folder moves out of the data folder and a link takes its place, so the photos
        // are still reachable by their old paths.
        ASSERT_TRUE(QDir().rename(m_folders.libraryFolder, elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, m_folders.libraryFolder));
    }
    const QMap<QString, QByteArray> elsewhereBefore = tree(elsewhere);
    const QString path = m_root.filePath("b.clcrypt");
    if (backup.archive) {
        // The archive is encrypted just as the row gives it. Malformed contents thus get past
        // decryption and are refused by the code that reads the archive, while the cut below
        // damages the container itself.
        QByteArray container = LibraryCrypto::encrypt(*backup.archive, "pass", quickParameters);
        if (backup.truncatedTo >= 0)
            container.truncate(backup.truncatedTo);
        ASSERT_TRUE(writeBytes(path, container));
    }
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);
    Connection connection(dataPath("calipra.sqlite"));

    // Stays empty when the restore succeeds, so the comparison fails in that case without a check
    // of its own.
    std::optional<Failure> failure;
    QString detail;
    try {
        LibraryRestore::restore(path, backup.passphrase, m_folders, connection.handover());
    } catch (const LibraryCryptoError& error) {
        failure = error.kind();
    } catch (const BackupError& error) {
        failure = error.kind();
        detail = error.detail();
    }

    EXPECT_EQ(failure, backup.failure);
    // Rows without a detail leave it unchecked. A LibraryCryptoError sets none here.
    if (!backup.detail.isEmpty()) {
        EXPECT_EQ(detail, backup.detail);
    }
    EXPECT_TRUE(connection.events.isEmpty()) << "the database was never let go";
    // The rows contain a photo with the same name as the live one, so a restore that wrote photos
    // before it had checked the whole archive would show here as a change.
    EXPECT_EQ(tree(m_folders.dataFolder), before) << "no photo, database or work file changed";
    EXPECT_EQ(tree(elsewhere), elsewhereBefore) << "nothing written where a link points";
}

// An archive with photos but no database. One photo has the name of the live photo and the other
// is new, so both replacing and adding too early would be noticed.
const QByteArray photosOnly = R"({"lib/photo.jpg":"YmFja3Vw","lib/new.jpg":"YmFja3Vw"})";

QByteArray withDatabase(const QByteArray& database)
{
    return archiveOf({{"lib/photo.jpg", "from the backup"}, {"db/calipra.sqlite", database}});
}

// A whole backup with one more member, whose value is taken as it stands.
QByteArray withMember(const QString& key, const QString& value)
{
    // The value is put into the finished JSON and not encoded again, which allows text that is not
    // valid Base64. A key already present, such as lib/photo.jpg, has its value replaced.
    QJsonObject archive = QJsonDocument::fromJson(withDatabase(libraryDatabaseBytes({"CASE-1"}).value())).object();
    archive.insert(key, value);
    return QJsonDocument(archive).toJson(QJsonDocument::Compact);
}

// A whole backup with a member the restore cannot place or decode, which it must name.
RefusedBackup refusedMember(const char* name, const QString& key, const QString& shownAs,
                            const QString& value = "YmFja3Vw")
{
    // The refusal must name the member. The name shown differs from the key only where the key has
    // a zero character, which has to appear as a visible escape.
    return RefusedBackup{name, withMember(key, value), BackupError::unrestorableMember, "pass", -1, shownAs};
}

// Gives the bytes of a valid SQLite file whose only table is a foreign one, so opening it works
// and only a look for the library's own tables can refuse it. The statement commits by itself, so
// the file is complete on disk when it is read, although the connection is still open.
QByteArray databaseWithoutLibraryTables()
{
    QTemporaryDir folder;
    SQLite::Database database(folder.filePath("other.sqlite").toStdString(),
                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec("CREATE TABLE notes (text TEXT)");
    return readBytes(folder.filePath("other.sqlite")).value_or(QByteArray());
}

// The rows go from the outside in: passphrase and container, the JSON, the names and values of
// members, then the database. A container cut to 20 bytes is reported as corrupt, but one cut to
// 80 as a wrong passphrase. Names are refused, not repaired: lib/../calipra.sqlite would lead to
// the live database, and lib/sub/x.jpg is refused although it stays inside the library folder. The
// last function names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRestore,
    testing::Values(RefusedBackup{"WrongPassphrase", photosOnly, LibraryCryptoError::wrongPassphrase, "Pass"},
                    RefusedBackup{"Truncated", photosOnly, LibraryCryptoError::corrupt, "pass", 20},
                    RefusedBackup{"TagCutOff", photosOnly, LibraryCryptoError::wrongPassphrase, "pass", 80},
                    RefusedBackup{"Missing", std::nullopt, BackupError::cannotReadBackup},
                    RefusedBackup{"NotJson", "photos", BackupError::notAnArchive},
                    RefusedBackup{"JsonArray", R"(["lib/photo.jpg"])", BackupError::notAnArchive},
                    RefusedBackup{"NumberMember", R"({"lib/photo.jpg":"YmFja3Vw","n":1})", BackupError::notAnArchive},
                    RefusedBackup{"UnfinishedObject", R"({"lib/photo.jpg":"YmFja3Vw")", BackupError::notAnArchive},
                    RefusedBackup{"EmptyObject", "{}", BackupError::noDatabase},
                    RefusedBackup{"PhotosOnly", photosOnly, BackupError::noDatabase},
                    RefusedBackup{"DatabaseNotBase64", R"({"lib/photo.jpg":"YmFja3Vw","db/calipra.sqlite":"!"})",
                                  BackupError::unrestorableMember, "pass", -1, "db/calipra.sqlite"},
                    refusedMember("ParentFolder", "lib/../x", "lib/../x"),
                    refusedMember("ParentOfTheDataFolder", "lib/../../outside.txt", "lib/../../outside.txt"),
                    refusedMember("DatabaseThroughTheParent", "lib/../calipra.sqlite", "lib/../calipra.sqlite"),
                    refusedMember("Absolute", "/abs", "/abs"),
                    refusedMember("AbsoluteAfterThePrefix", "lib//etc/passwd", "lib//etc/passwd"),
                    refusedMember("Dot", "lib/.", "lib/."), refusedMember("DotDot", "..", ".."),
                    refusedMember("EmptyName", "lib/", "lib/"), refusedMember("EmptyKey", "", ""),
                    refusedMember("SubFolder", "lib/sub/x.jpg", "lib/sub/x.jpg"),
                    refusedMember("NotADatabaseFile", "db/clinic_logo_1.png", "db/clinic_logo_1.png"),
                    refusedMember("UnknownAboutTheBackup", "meta/createdBy", "meta/createdBy"),
                    refusedMember("NotBase64", "lib/photo.jpg", "lib/photo.jpg", "not Base64!"),
                    refusedMember("Base64CutShort", "lib/new.jpg", "lib/new.jpg", "YmFja3V"),
                    refusedMember("NulInTheName", QStringLiteral("lib/new.jpg") + QChar(u'\0') + QStringLiteral(".sh"),
                                  "lib/new.jpg\\u0000.sh"),
                    RefusedBackup{"LibraryIsALink",
                                  withDatabase(libraryDatabaseBytes({"CASE-1"}).value()),
                                  BackupError::linkedFolder,
                                  "pass",
                                  -1,
                                  {},
                                  true},
                    RefusedBackup{"EmptyDatabase", withDatabase({}), BackupError::databaseUnusable},
                    RefusedBackup{"NotSQLiteWithLivePhotoNames", withDatabase(randomBytes(4096)),
                                  BackupError::databaseUnusable},
                    RefusedBackup{"DatabaseOfAnotherApplication", withDatabase(databaseWithoutLibraryTables()),
                                  BackupError::databaseUnusable}),
    [](const testing::TestParamInfo<RefusedBackup>& backup) { return std::string(backup.param.name); });

TEST_F(LibraryRestoreTest, ARestoreFromANamedPipeIsRefusedAtOnce)
{
    createLiveLibrary();
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);
    const QString pipe = m_root.filePath("backup.clcrypt");
    // Opening a pipe to read it normally waits until someone opens it for writing, and here nobody
    // does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // Runs on a thread of its own so that the test can stop waiting after ten seconds and report a
    // restore that hangs.
    auto restore = std::async(std::launch::async, [&]() -> std::optional<BackupError::Kind> {
        try {
            LibraryRestore::restore(pipe, "pass", m_folders, DatabaseHandover{[] {}, [] {}});
        } catch (const BackupError& error) {
            return error.kind();
        }
        return std::nullopt;
    });
    if (restore.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A writer that comes and goes lets a reader waiting on the pipe go on.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails when no reader has the pipe open, so there may be nothing
        // to close. Letting the reader go matters because get() below, and even the destructor of
        // the future, would wait for the thread for ever.
        if (writer >= 0)
            ::close(writer);
        ADD_FAILURE() << "the restore waited for a writer to the pipe";
    }

    EXPECT_EQ(restore.get(), BackupError::cannotReadBackup);
    EXPECT_EQ(tree(m_folders.dataFolder), before);
}

// Lets the test process write no file larger than `bytes` while it lives; a larger write fails
// as on a full disk instead of raising a signal.
class FileSizeLimit {
public:
    // Ignores SIGXFSZ before lowering the limit, because by default that signal ends the process.
    // Only the soft limit changes; the hard one stays, so the old value can be put back without
    // special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // A copy would put the saved limit back when it is destroyed, while the original should still
    // be in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // The limit goes back first and the signal handler second, so a write that is too large cannot
    // meet the default handler in between.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // False when the limit could not be set. A test has to check this, or its writes would succeed
    // and say nothing about a failure.
    [[nodiscard]] bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

TEST_F(LibraryRestoreTest, AWriteFailureWhileStagingLeavesTheLibraryByteForByte)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    const QString backup = m_root.filePath("b.clcrypt");
    // Written before the limit applies, since the container holds more than 4 MiB of photos and
    // could not be written under it.
    ASSERT_TRUE(writeEncryptedArchive(backup,
                                      archiveOf({{"lib/photo.jpg", randomBytes(1 << 20)},
                                                 {"lib/large.jpg", randomBytes(3 << 20)},
                                                 {"db/calipra.sqlite", *database}}),
                                      "pass"));
    createLiveLibrary();
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);
    Connection connection(dataPath("calipra.sqlite"));

    std::optional<BackupError::Kind> failure;
    {
        // With 2 MiB allowed per file, the photo of 1 MiB fits and the one of 3 MiB does not, so
        // the failure comes from a single file in the backup. The block lifts the limit again
        // before the results are compared.
        const FileSizeLimit limit(2 << 20);
        ASSERT_TRUE(limit.active());
        try {
            LibraryRestore::restore(backup, "pass", m_folders, connection.handover());
        } catch (const BackupError& error) {
            failure = error.kind();
        }
    }

    EXPECT_EQ(failure, BackupError::cannotWrite);
    // Files are staged before the database is closed, so a failure at this point leaves the
    // application's connection untouched.
    EXPECT_TRUE(connection.events.isEmpty());
    EXPECT_EQ(tree(m_folders.dataFolder), before);
}

// A file system of `megabytes` mounted for the test; not mounted where the test may not mount.
class SmallDisk {
public:
    SmallDisk(const QString& path, int megabytes)
        : m_path(path)
    {
        QDir().mkpath(path);
        // QProcess::execute() returns the exit code, or a negative number when the program cannot
        // be started, so 0 is the only sign that the file system is mounted.
        m_mounted
            = QProcess::execute("mount", {"-t", "tmpfs", "-o", QString("size=%1m").arg(megabytes), "tmpfs", path}) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    // Unmounts only what was mounted. As a local of the test, the disk goes before the fixture's
    // temporary folder, which could not be removed with a file system still mounted in it.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_path});
    }
    [[nodiscard]] bool mounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

TEST_F(LibraryRestoreTest, ADiskTooSmallForTheBackupIsReportedWithTheRoomNeeded)
{
    const std::optional<QByteArray> database = libraryDatabaseBytes({"CASE-1"});
    ASSERT_TRUE(database.has_value());
    const QString backup = m_root.filePath("b.clcrypt");
    // The backup lies outside the small disk, so only the restored files need room there.
    ASSERT_TRUE(writeEncryptedArchive(
        backup, archiveOf({{"lib/photo.jpg", randomBytes(6 << 20)}, {"db/calipra.sqlite", *database}}), "pass"));
    const SmallDisk disk(m_root.filePath("small"), 4);
    if (!disk.mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    // The live library moves onto the small disk, and the staged files with it, as the work folder
    // belongs to the data folder.
    m_folders = LibraryFolders::inDataFolder(m_root.filePath("small/Calipra"));
    ASSERT_TRUE(QDir().mkpath(m_folders.libraryFolder));
    createLiveLibrary();
    const QMap<QString, QByteArray> before = tree(m_folders.dataFolder);

    try {
        LibraryRestore::restore(backup, "pass", m_folders, DatabaseHandover{[] {}, [] {}});
        ADD_FAILURE() << "the restore succeeded";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), BackupError::notEnoughSpace);
        // At least the 6 MiB of the photo (6,291,456 bytes) are needed, with the database on top.
        // Less than 4 MiB can be free, because the disk is no larger and the live library already
        // takes up some of it.
        EXPECT_GE(error.neededBytes(), 6 << 20);
        EXPECT_LT(error.freeBytes(), 4 << 20);
    }
    // The lack of room must leave nothing behind, neither staged files nor a changed library.
    EXPECT_EQ(tree(m_folders.dataFolder), before);
}

} // namespace
} // namespace calipra

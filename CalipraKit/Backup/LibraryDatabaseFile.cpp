#include "CalipraKit/Backup/LibraryDatabaseFile.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Records/PhotoListJson.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace calipra::LibraryDatabaseFile {
namespace {

// How long a copy waits for writers of other processes to let it read.
constexpr std::chrono::milliseconds busyTimeout{10000};
constexpr std::chrono::milliseconds busyPause{20};

// Every library database, from the first release on, has these.
constexpr const char* kLibraryTables[] = {"patients", "series"};

bool hasTable(SQLite::Database& database, const char* table)
{
    SQLite::Statement query(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, table);
    return query.executeStep();
}

// Throws a description of the first fault; SQLite's own exceptions pass through.
void check(SQLite::Database& database)
{
    const std::string verdict = database.execAndGet("PRAGMA integrity_check").getString();
    if (verdict != "ok")
        throw std::runtime_error("integrity check: " + verdict);
    for (const char* table : kLibraryTables) {
        if (!hasTable(database, table))
            throw std::runtime_error(std::string("no table ") + table);
    }
    // Rollback journalling writes the log's pages into the file and deletes the log.
    if (database.execAndGet("PRAGMA journal_mode = DELETE").getString() != "delete")
        throw std::runtime_error("its write-ahead log cannot be folded in");
}

void checkAs(const QString& path, BackupError::Kind failure)
{
    try {
        SQLite::Database database(path.toStdString(), SQLite::OPEN_READWRITE);
        check(database);
    } catch (const std::exception& error) {
        throw BackupError(failure, path + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

// What `read` learns from the database opened for reading; its faults are thrown as `failure`.
template <typename Read> auto readAs(const QString& path, BackupError::Kind failure, Read read)
{
    try {
        SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
        return read(database);
    } catch (const std::exception& error) {
        throw BackupError(failure, path + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

void snapshot(const QString& livePath, const QString& snapshotPath)
{
    try {
        // Read-write although only read: the last connection to a write-ahead-logged database folds
        // the log in and removes it on closing, which a read-only one cannot do. SQLite still opens a
        // write-protected file for reading.
        SQLite::Database live(livePath.toStdString(), SQLite::OPEN_READWRITE);
        live.setBusyTimeout(int(busyTimeout.count()));
        // Made private before SQLite opens it, so the copy and its journal are never readable by others.
        FileAccess::writeAtomically(snapshotPath, QByteArray());
        SQLite::Database copy(snapshotPath.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Backup backup(copy, live);
        // All pages in one step: the read lock holds for the whole copy, so no write falls between.
        // A writer of another process holding its lock makes the step busy; it is tried again.
        const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
        int result = backup.executeStep(-1);
        while (result != SQLITE_DONE) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the database stayed locked");
            std::this_thread::sleep_for(busyPause);
            result = backup.executeStep(-1);
        }
    } catch (const std::exception& error) {
        throw BackupError(BackupError::libraryDatabaseUnusable, QString::fromUtf8(error.what()));
    }
    checkAs(snapshotPath, BackupError::libraryDatabaseUnusable);
}

void verify(const QString& path)
{
    checkAs(path, BackupError::databaseUnusable);
}

int patientCount(const QString& path)
{
    return readAs(path, BackupError::databaseUnusable, [](SQLite::Database& database) {
        return database.execAndGet("SELECT COUNT(*) FROM patients").getInt();
    });
}

QSet<QString> photoNames(const QString& path)
{
    return readAs(path, BackupError::libraryDatabaseUnusable, [](SQLite::Database& database) {
        QSet<QString> names;
        SQLite::Statement query(database, "SELECT photosJSON FROM series");
        while (query.executeStep()) {
            const SQLite::Column json = query.getColumn(0);
            const std::optional<QList<PhotoRecord>> photos
                = PhotoListJson::decode(QByteArray(static_cast<const char*>(json.getBlob()), json.getBytes()));
            for (const PhotoRecord& photo : photos.value_or(QList<PhotoRecord>()))
                names.insert(photo.fileRef);
        }
        return names;
    });
}

} // namespace calipra::LibraryDatabaseFile

#include "CalipraKit/Store/LibraryStore.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Records/PhotoListJson.h"
#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Store/StoreError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

#include <functional>
#include <mutex>

namespace calipra {
namespace {

StoreError::Kind kindOf(int primaryCode)
{
    switch (primaryCode) {
    case SQLITE_FULL:
        return StoreError::Kind::diskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError::Kind::busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return StoreError::Kind::readOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreError::Kind::damaged;
    case SQLITE_IOERR:
        return StoreError::Kind::diskError;
    default:
        return StoreError::Kind::other;
    }
}

// Runs a database call, turning SQLite's exception into the store's own.
template <typename Call> auto translatingErrors(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const SQLite::Exception& error) {
        throw StoreError(kindOf(error.getErrorCode() & 0xff), error.what());
    }
}

} // namespace

struct LibraryStore::Connection {
    explicit Connection(const QString& path)
        : database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds)
    {
        // Before anything is written, so the journal files SQLite creates take the same mode.
        if (path != QLatin1String(":memory:"))
            QFile::setPermissions(path, FileAccess::kPrivateFile);
    }

    // Long enough for another process's write to finish, short enough to report a stuck one.
    static constexpr int kBusyTimeoutMilliseconds = 5000;

    // Runs the statements in one write transaction; `bind` fills the positional arguments.
    void write(std::initializer_list<const char*> statements, const std::function<void(SQLite::Statement&)>& bind)
    {
        const std::lock_guard lock(mutex);
        translatingErrors([&] {
            // Immediate: the write lock is taken, or waited for, before anything is read.
            SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
            for (const char* sql : statements) {
                SQLite::Statement statement(database, sql);
                bind(statement);
                statement.exec();
            }
            transaction.commit();
        });
    }

    template <typename Record>
    QList<Record> read(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind,
                       const std::function<Record(const SQLite::Statement&)>& readRow)
    {
        const std::lock_guard lock(mutex);
        return translatingErrors([&] {
            SQLite::Statement query(database, sql);
            bind(query);
            QList<Record> records;
            while (query.executeStep())
                records.append(readRow(query));
            return records;
        });
    }

    SQLite::Database database;
    std::mutex mutex;
};

namespace {

constexpr const char* kCreatePatients
    = "CREATE TABLE IF NOT EXISTS patients (\n"
      "  id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, createdAt DOUBLE NOT NULL\n"
      ");";
constexpr const char* kCreateClinics = "CREATE TABLE IF NOT EXISTS clinics (\n"
                                       "  id TEXT PRIMARY KEY, name TEXT NOT NULL, createdAt DOUBLE NOT NULL\n"
                                       ");";
constexpr const char* kCreateSeries = "CREATE TABLE IF NOT EXISTS series (\n"
                                      "  id TEXT PRIMARY KEY, patientID TEXT NOT NULL, stage TEXT NOT NULL,\n"
                                      "  date DOUBLE NOT NULL, notes TEXT NOT NULL, photosJSON TEXT NOT NULL\n"
                                      ");";
constexpr const char* kCreateSeriesIndex = "CREATE INDEX IF NOT EXISTS idx_series_patient ON series(patientID);";
constexpr const char* kCreateDeletedPhotoFiles
    = "CREATE TABLE IF NOT EXISTS deletedPhotoFiles (fileRef TEXT PRIMARY KEY);";
// The files of the photos of the series the condition picks, noted before those series go.
constexpr const char* kNoteDeletedPhotoFilesPrefix
    = "INSERT OR IGNORE INTO deletedPhotoFiles (fileRef) SELECT json_extract(photo.value, '$.fileRef') "
      "FROM series, json_each(CASE WHEN json_valid(photosJSON) THEN photosJSON ELSE '[]' END) AS photo "
      "WHERE json_extract(photo.value, '$.fileRef') IS NOT NULL AND ";
// Columns added after the first release; SQLite rejects each once the column exists.
constexpr const char* kPatientColumnMigrations[] = {
    "ALTER TABLE patients ADD COLUMN notes TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE patients ADD COLUMN dob DOUBLE",
    "ALTER TABLE patients ADD COLUMN groupName TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE patients ADD COLUMN deletedAt DOUBLE",
    "ALTER TABLE patients ADD COLUMN clinicID TEXT",
};

// Keys are compared as text, so a lower-case id would never match the upper-case one saved back.
// The check reads first, so an opening with nothing to mend writes nothing.
constexpr const char* kLowerCaseIdCheck
    = "SELECT EXISTS (SELECT 1 FROM patients WHERE id <> upper(id) OR clinicID <> upper(clinicID)) "
      "OR EXISTS (SELECT 1 FROM clinics WHERE id <> upper(id)) "
      "OR EXISTS (SELECT 1 FROM series WHERE id <> upper(id) OR patientID <> upper(patientID))";
// A row that was saved back before this mending holds the later state of its lower-case twin,
// which goes.
constexpr const char* kUpperCaseIds[] = {
    "DELETE FROM patients WHERE id <> upper(id) AND upper(id) IN (SELECT id FROM patients)",
    "UPDATE patients SET id = upper(id), clinicID = upper(clinicID)",
    "DELETE FROM clinics WHERE id <> upper(id) AND upper(id) IN (SELECT id FROM clinics)",
    "UPDATE clinics SET id = upper(id)",
    "DELETE FROM series WHERE id <> upper(id) AND upper(id) IN (SELECT id FROM series)",
    "UPDATE series SET id = upper(id), patientID = upper(patientID)",
};

constexpr const char* kPatientQueryPrefix
    = "SELECT id, code, displayName, createdAt, notes, dob, groupName, deletedAt, clinicID FROM patients WHERE ";
constexpr const char* kSeriesColumns = "SELECT id, patientID, stage, date, notes, photosJSON FROM series";
// The argument is a JSON array of the slot names that count.
constexpr const char* kMostFilledSlots
    = "SELECT patientID, MAX(filled) FROM (SELECT patientID, "
      "(SELECT COUNT(DISTINCT json_extract(photo.value, '$.slot')) "
      " FROM json_each(CASE WHEN json_valid(photosJSON) THEN photosJSON ELSE '[]' END) AS photo "
      " WHERE json_extract(photo.value, '$.slot') IN (SELECT value FROM json_each(?))) AS filled "
      "FROM series) GROUP BY patientID";

void setUpSchema(SQLite::Database& database)
{
    SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
    database.exec(kCreatePatients);
    for (const char* migration : kPatientColumnMigrations) {
        try {
            database.exec(migration);
        } catch (const SQLite::Exception&) {
            // The column is there already.
        }
    }
    database.exec(kCreateClinics);
    database.exec(kCreateSeries);
    database.exec(kCreateSeriesIndex);
    database.exec(kCreateDeletedPhotoFiles);
    if (database.execAndGet(kLowerCaseIdCheck).getInt() != 0) {
        for (const char* statement : kUpperCaseIds)
            database.exec(statement);
    }
    transaction.commit();
}

void bindText(SQLite::Statement& statement, int index, const QString& text)
{
    statement.bind(index, text.toStdString());
}

void bindUuid(SQLite::Statement& statement, int index, const QUuid& id)
{
    bindText(statement, index, uuidText(id));
}

void bindOptional(SQLite::Statement& statement, int index, const std::optional<QString>& text)
{
    if (text)
        bindText(statement, index, *text);
    else
        statement.bind(index);
}

void bindOptional(SQLite::Statement& statement, int index, const std::optional<Timestamp>& date)
{
    if (date)
        statement.bind(index, date->secondsSince1970);
    else
        statement.bind(index);
}

QString readText(const SQLite::Column& column)
{
    return QString::fromStdString(column.getString());
}

std::optional<QString> readOptionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return readText(column);
}

Timestamp readDate(const SQLite::Column& column)
{
    return Timestamp{column.getDouble()};
}

std::optional<Timestamp> readOptionalDate(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return readDate(column);
}

// QUuid parses either case, so rows written by other tools still read.
QUuid readUuid(const SQLite::Column& column)
{
    return QUuid::fromString(readText(column));
}

std::optional<QUuid> readOptionalUuid(const SQLite::Column& column)
{
    const QUuid id = column.isNull() ? QUuid() : readUuid(column);
    if (id.isNull())
        return std::nullopt;
    return id;
}

Patient readPatient(const SQLite::Statement& row)
{
    return Patient{
        readUuid(row.getColumn("id")),
        readText(row.getColumn("code")),
        readOptionalText(row.getColumn("displayName")),
        readDate(row.getColumn("createdAt")),
        readText(row.getColumn("notes")),
        readOptionalDate(row.getColumn("dob")),
        readText(row.getColumn("groupName")),
        readOptionalDate(row.getColumn("deletedAt")),
        readOptionalUuid(row.getColumn("clinicID")),
    };
}

Series readSeries(const SQLite::Statement& row, const QUuid& patientID)
{
    const std::string json = row.getColumn("photosJSON").getString();
    return Series{
        readUuid(row.getColumn("id")),
        patientID,
        SeriesStage{readText(row.getColumn("stage"))},
        readDate(row.getColumn("date")),
        readText(row.getColumn("notes")),
        PhotoListJson::decode(QByteArray::fromStdString(json)).value_or(QList<PhotoRecord>{}),
    };
}

void noArguments(SQLite::Statement& /*statement*/)
{
}

} // namespace

LibraryStore::LibraryStore(const QString& path, Access access)
    : m_connection(translatingErrors([&] { return std::make_shared<Connection>(path); }))
{
    translatingErrors([&] {
        SQLite::Database& database = m_connection->database;
        if (access == Access::ReadOnly) {
            database.exec("PRAGMA query_only = ON");
            return;
        }
        // Readers then never wait for a writer, and a writer only for another writer.
        database.exec("PRAGMA journal_mode = WAL");
        setUpSchema(database);
    });
}

void LibraryStore::save(const Patient& patient)
{
    m_connection->write({"INSERT OR REPLACE INTO patients (id, code, displayName, createdAt, notes, dob, "
                         "groupName, deletedAt, clinicID) VALUES (?,?,?,?,?,?,?,?,?)"},
                        [&](SQLite::Statement& statement) {
                            bindUuid(statement, 1, patient.id);
                            bindText(statement, 2, patient.code);
                            bindOptional(statement, 3, patient.displayName);
                            statement.bind(4, patient.createdAt.secondsSince1970);
                            bindText(statement, 5, patient.notes);
                            bindOptional(statement, 6, patient.dateOfBirth);
                            bindText(statement, 7, patient.group);
                            bindOptional(statement, 8, patient.deletedAt);
                            bindOptional(statement, 9,
                                         patient.clinicID ? std::optional(uuidText(*patient.clinicID)) : std::nullopt);
                        });
}

void LibraryStore::deletePatient(const QUuid& id)
{
    const std::string note = std::string(kNoteDeletedPhotoFilesPrefix) + "series.patientID = ?";
    m_connection->write({note.c_str(), "DELETE FROM series WHERE patientID = ?", "DELETE FROM patients WHERE id = ?"},
                        [&](SQLite::Statement& statement) { bindUuid(statement, 1, id); });
}

void LibraryStore::trashPatient(const QUuid& id, Timestamp date)
{
    m_connection->write({"UPDATE patients SET deletedAt = ? WHERE id = ?"}, [&](SQLite::Statement& statement) {
        statement.bind(1, date.secondsSince1970);
        bindUuid(statement, 2, id);
    });
}

void LibraryStore::restorePatient(const QUuid& id)
{
    m_connection->write({"UPDATE patients SET deletedAt = NULL WHERE id = ?"},
                        [&](SQLite::Statement& statement) { bindUuid(statement, 1, id); });
}

QList<Patient> LibraryStore::allPatients() const
{
    return m_connection->read<Patient>(std::string(kPatientQueryPrefix) + "deletedAt IS NULL ORDER BY createdAt",
                                       noArguments, readPatient);
}

QList<Patient> LibraryStore::trashedPatients() const
{
    return m_connection->read<Patient>(std::string(kPatientQueryPrefix) + "deletedAt IS NOT NULL ORDER BY createdAt",
                                       noArguments, readPatient);
}

void LibraryStore::saveClinic(const Clinic& clinic)
{
    m_connection->write({"INSERT OR REPLACE INTO clinics (id, name, createdAt) VALUES (?,?,?)"},
                        [&](SQLite::Statement& statement) {
                            bindUuid(statement, 1, clinic.id);
                            bindText(statement, 2, clinic.name);
                            statement.bind(3, clinic.createdAt.secondsSince1970);
                        });
}

QList<Clinic> LibraryStore::allClinics() const
{
    return m_connection->read<Clinic>("SELECT id, name, createdAt FROM clinics ORDER BY createdAt", noArguments,
                                      [](const SQLite::Statement& row) {
                                          return Clinic{readUuid(row.getColumn("id")), readText(row.getColumn("name")),
                                                        readDate(row.getColumn("createdAt"))};
                                      });
}

void LibraryStore::deleteClinic(const QUuid& id)
{
    m_connection->write({"DELETE FROM clinics WHERE id = ?"},
                        [&](SQLite::Statement& statement) { bindUuid(statement, 1, id); });
}

void LibraryStore::save(const Series& series)
{
    const std::string json = PhotoListJson::encode(series.photos).toStdString();
    m_connection->write({"INSERT OR REPLACE INTO series (id, patientID, stage, date, notes, photosJSON) "
                         "VALUES (?,?,?,?,?,?)"},
                        [&](SQLite::Statement& statement) {
                            bindUuid(statement, 1, series.id);
                            bindUuid(statement, 2, series.patientID);
                            bindText(statement, 3, series.stage.rawValue);
                            statement.bind(4, series.date.secondsSince1970);
                            bindText(statement, 5, series.notes);
                            statement.bind(6, json);
                        });
}

void LibraryStore::deleteSeries(const QUuid& id)
{
    const std::string note = std::string(kNoteDeletedPhotoFilesPrefix) + "series.id = ?";
    m_connection->write({note.c_str(), "DELETE FROM series WHERE id = ?"},
                        [&](SQLite::Statement& statement) { bindUuid(statement, 1, id); });
}

QStringList LibraryStore::deletedPhotoFiles() const
{
    // A database no writer has opened since the table came may lack it, and a reader adds nothing.
    const QList<int> tables = m_connection->read<int>(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'deletedPhotoFiles'", noArguments,
        [](const SQLite::Statement& row) { return row.getColumn(0).getInt(); });
    if (tables.value(0) == 0)
        return {};
    return QStringList(
        m_connection->read<QString>("SELECT fileRef FROM deletedPhotoFiles ORDER BY fileRef", noArguments,
                                    [](const SQLite::Statement& row) { return readText(row.getColumn(0)); }));
}

void LibraryStore::forgetDeletedPhotoFiles(const QStringList& fileRefs)
{
    if (fileRefs.isEmpty())
        return;
    const std::string names
        = QJsonDocument(QJsonArray::fromStringList(fileRefs)).toJson(QJsonDocument::Compact).toStdString();
    m_connection->write({"DELETE FROM deletedPhotoFiles WHERE fileRef IN (SELECT value FROM json_each(?))"},
                        [&](SQLite::Statement& statement) { statement.bind(1, names); });
}

QList<Series> LibraryStore::allSeries() const
{
    return m_connection->read<Series>(kSeriesColumns, noArguments, [](const SQLite::Statement& row) {
        return readSeries(row, readUuid(row.getColumn("patientID")));
    });
}

QList<Series> LibraryStore::series(const QUuid& patientID) const
{
    return m_connection->read<Series>(
        std::string(kSeriesColumns) + " WHERE patientID = ? ORDER BY date",
        [&](SQLite::Statement& query) { bindUuid(query, 1, patientID); },
        [&](const SQLite::Statement& row) { return readSeries(row, patientID); });
}

QHash<QUuid, int> LibraryStore::mostFilledPhotoSlots() const
{
    QStringList slotNames;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        slotNames.append(QLatin1Char('"') + rawValue(slot) + QLatin1Char('"'));
    const std::string slotArray
        = (QLatin1Char('[') + slotNames.join(QLatin1Char(',')) + QLatin1Char(']')).toStdString();
    const QList<std::pair<QUuid, int>> rows = m_connection->read<std::pair<QUuid, int>>(
        kMostFilledSlots, [&](SQLite::Statement& query) { query.bind(1, slotArray); },
        [](const SQLite::Statement& row) {
            return std::pair{readUuid(row.getColumn(0)), row.getColumn(1).getInt()};
        });
    QHash<QUuid, int> filled;
    filled.reserve(rows.size());
    for (const auto& [patientID, count] : rows)
        filled.insert(patientID, count);
    return filled;
}

QStringList LibraryStore::integrityCheck() const
{
    const QList<QString> lines = m_connection->read<QString>(
        "PRAGMA integrity_check", noArguments, [](const SQLite::Statement& row) { return readText(row.getColumn(0)); });
    return QStringList(lines);
}

} // namespace calipra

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
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace calipra {
namespace {

// Expects a primary result code; an extended one would match no case and end up as other.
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
        // SQLite says "disk I/O error" when the shared memory or journal cannot grow on a full disk.
        const bool diskFull = errno == ENOSPC;
        const StoreError::Kind kind = kindOf(error.getErrorCode() & 0xff);
        throw StoreError(kind == StoreError::Kind::diskError && diskFull ? StoreError::Kind::diskFull : kind,
                         error.what());
    }
}

} // namespace

struct LibraryStore::Connection {
    // A writer's connection to the file, created when missing.
    explicit Connection(const QString& file)
        : database(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds)
        , path(file)
        , isReader(false)
    {
        // Before anything is written, so the journal files SQLite creates take the same mode.
        if (file != QLatin1String(":memory:"))
            QFile::setPermissions(file, FileAccess::kPrivateFile);
    }

    // A reader's: the file itself or an in-memory copy of it (see readSource), empty while there is
    // no file. Writes go to `database`, which for a reader takes none.
    struct Reader { };
    Connection(const QString& file, Reader /*tag*/)
        : database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        , path(file)
        , isReader(true)
    {
        if (QFileInfo::exists(file))
            openSource();
    }

    // Long enough for another process's write to finish, short enough to report a stuck one.
    static constexpr int kBusyTimeoutMilliseconds = 5000;

    // Runs the call in one write transaction.
    void transact(const std::function<void(SQLite::Database&)>& call)
    {
        const std::lock_guard lock(mutex);
        translatingErrors([&] {
            // Immediate: the write lock is taken, or waited for, before anything is read.
            SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
            call(database);
            transaction.commit();
        });
    }

    // Runs the statements in one write transaction; `bind` fills the positional arguments.
    void write(std::initializer_list<const char*> statements, const std::function<void(SQLite::Statement&)>& bind)
    {
        transact([&](SQLite::Database& target) {
            for (const char* sql : statements) {
                SQLite::Statement statement(target, sql);
                bind(statement);
                statement.exec();
            }
        });
    }

    // Hands each row of the query to `each` as it is read.
    void forEachRow(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind,
                    const std::function<void(const SQLite::Statement&)>& each)
    {
        const std::lock_guard lock(mutex);
        translatingErrors([&] {
            SQLite::Statement query(readsSource ? *source : database, sql);
            bind(query);
            while (query.executeStep())
                each(query);
        });
    }

    template <typename Record>
    QList<Record> read(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind,
                       const std::function<Record(const SQLite::Statement&)>& readRow)
    {
        QList<Record> records;
        forEachRow(sql, bind, [&](const SQLite::Statement& row) { records.append(readRow(row)); });
        return records;
    }

    void openSource()
    {
        source.emplace(path.toStdString(), SQLite::OPEN_READWRITE, kBusyTimeoutMilliseconds);
        source->exec("PRAGMA query_only = ON");
    }

    // Replaces the copy with the file's current content, in one consistent snapshot.
    void copySource()
    {
        SQLite::Database copy(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // An in-memory database takes pages of its own size only.
        copy.exec("PRAGMA page_size = " + std::to_string(source->execAndGet("PRAGMA page_size").getInt()));
        // Read before the copy: a change committed while it is taken shows at the next look.
        const int versionCopied = source->execAndGet("PRAGMA data_version").getInt();
        sqlite3_backup* backup = sqlite3_backup_init(copy.getHandle(), "main", source->getHandle(), "main");
        if (backup == nullptr)
            throw SQLite::Exception(copy.getHandle(), sqlite3_errcode(copy.getHandle()));
        const int stepped = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE)
            throw SQLite::Exception(sqlite3_errstr(stepped), stepped);
        dataVersion = versionCopied;
        database = std::move(copy);
        holdsCopy = true;
    }

    // For a reader with a file: reads the file itself when its schema needs nothing set up, which is
    // as fast as the file whatever its size; otherwise a copy in memory, with the schema set up
    // there. Either way the file is left as it is.
    void readSource();

    // For a reader: whether another connection changed the file since it was last read or copied,
    // opening it when it has appeared.
    bool sourceChanged()
    {
        if (!source) {
            if (!QFileInfo::exists(path))
                return false;
            openSource();
            return true;
        }
        return source->execAndGet("PRAGMA data_version").getInt() != dataVersion;
    }

    SQLite::Database database;
    QString path;
    bool isReader;
    // A reader's connection to the file, which takes no write; none before the file exists.
    std::optional<SQLite::Database> source;
    // Whether a reader reads the file through `source` rather than a copy.
    bool readsSource = false;
    // Whether a reader's `database` holds a copy of the file rather than the schema alone.
    bool holdsCopy = false;
    int dataVersion = 0;
    // Guards the database; take it before any use once the store is constructed.
    std::mutex mutex;
};

namespace {

constexpr const char* kCreatePatients
    = "CREATE TABLE IF NOT EXISTS patients (\n"
      "  id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, createdAt DOUBLE NOT NULL\n"
      ");";
// Lists live or trashed patients in creation order without sorting them.
constexpr const char* kCreatePatientsListedIndex
    = "CREATE INDEX IF NOT EXISTS idx_patients_listed ON patients(deletedAt, createdAt)";
constexpr const char* kCreatePatientsCodeIndex = "CREATE INDEX IF NOT EXISTS idx_patients_code ON patients(code)";
constexpr const char* kCreateClinics = "CREATE TABLE IF NOT EXISTS clinics (\n"
                                       "  id TEXT PRIMARY KEY, name TEXT NOT NULL, createdAt DOUBLE NOT NULL\n"
                                       ");";
constexpr const char* kCreateSeries = "CREATE TABLE IF NOT EXISTS series (\n"
                                      "  id TEXT PRIMARY KEY, patientID TEXT NOT NULL, stage TEXT NOT NULL,\n"
                                      "  date DOUBLE NOT NULL, notes TEXT NOT NULL, photosJSON TEXT NOT NULL\n"
                                      ");";
constexpr const char* kCreateSeriesIndex = "CREATE INDEX IF NOT EXISTS idx_series_patient ON series(patientID);";
// What a list of all patients shows of each, kept beside every series by the database itself
// whoever writes the photo list, so that no list decodes photo lists.
constexpr const char* kAddFilledPhotoSlots = "ALTER TABLE series ADD COLUMN filledPhotoSlots INTEGER";
constexpr const char* kCreateFilledIndex
    = "CREATE INDEX IF NOT EXISTS idx_series_patient_filled ON series(patientID, filledPhotoSlots)";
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
// The conditions are those of the partial indexes below, which hold only such rows: the check
// reads no row of a library without them.
constexpr const char* kLowerCaseIdCheck
    = "SELECT EXISTS (SELECT 1 FROM patients WHERE id <> upper(id) OR clinicID <> upper(clinicID)) "
      "OR EXISTS (SELECT 1 FROM clinics WHERE id <> upper(id)) "
      "OR EXISTS (SELECT 1 FROM series WHERE id <> upper(id) OR patientID <> upper(patientID))";
constexpr const char* kCreateLowerCaseIdIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_patients_lower_case ON patients(id) "
    "WHERE id <> upper(id) OR clinicID <> upper(clinicID)",
    "CREATE INDEX IF NOT EXISTS idx_series_lower_case ON series(id) WHERE id <> upper(id) OR patientID <> "
    "upper(patientID)",
};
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
// Both in creation order through the listing index.
constexpr const char* kLivePatientsInOrder = "deletedAt IS NULL ORDER BY createdAt";
constexpr const char* kTrashedPatientsInOrder = "deletedAt IS NOT NULL ORDER BY createdAt";
const char* patientsInOrder(LibraryStore::PatientState state)
{
    return state == LibraryStore::PatientState::live ? kLivePatientsInOrder : kTrashedPatientsInOrder;
}
constexpr const char* kSeriesColumns = "SELECT id, patientID, stage, date, notes, photosJSON FROM series";
// Read from the index alone.
constexpr const char* kMostFilledSlots
    = "SELECT patientID, MAX(filledPhotoSlots) FROM series INDEXED BY idx_series_patient_filled GROUP BY patientID";

// The photographic slots the photo list (a column expression) fills; one that cannot be read
// fills none. The slot names are the program's own, written out as a JSON array.
std::string filledPhotoSlotsOf(const char* photoList)
{
    QJsonArray names;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        names.append(rawValue(slot));
    const std::string slotArray = QJsonDocument(names).toJson(QJsonDocument::Compact).toStdString();
    return std::string("(SELECT COUNT(DISTINCT json_extract(photo.value, '$.slot')) FROM json_each(CASE WHEN "
                       "json_valid(")
           + photoList + ") THEN " + photoList
           + " ELSE '[]' END) AS photo WHERE json_extract(photo.value, '$.slot') IN (SELECT value FROM json_each('"
           + slotArray + "')))";
}

// A column that is missing cannot be added by a connection that takes no writes: that is no
// "column there already".
void throwIfRefusedWrite(const SQLite::Exception& error)
{
    if ((error.getErrorCode() & 0xff) == SQLITE_READONLY)
        throw;
}

// Puts in the triggers that are missing or differ, by name; whether it put in any.
template <std::size_t count>
bool putTriggers(SQLite::Database& database, const std::pair<const char*, std::string> (&triggers)[count])
{
    bool replaced = false;
    for (const auto& [name, sql] : triggers) {
        SQLite::Statement stored(database, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?");
        stored.bind(1, name);
        if (stored.executeStep() && stored.getColumn(0).getString() == sql)
            continue;
        database.exec(std::string("DROP TRIGGER IF EXISTS ") + name);
        database.exec(sql);
        replaced = true;
    }
    return replaced;
}

// Triggers keep each series' count as its photo list is written, by this program or another. When
// they are missing (an older database) or count other slots, they are put in and every series is
// counted once.
void keepFilledPhotoSlots(SQLite::Database& database)
{
    try {
        database.exec(kAddFilledPhotoSlots);
    } catch (const SQLite::Exception& error) {
        throwIfRefusedWrite(error);
        // The column is there already.
    }
    database.exec(kCreateFilledIndex);
    const std::string count = filledPhotoSlotsOf("NEW.photosJSON");
    const std::pair<const char*, std::string> triggers[] = {
        {"series_filled_on_insert", "CREATE TRIGGER series_filled_on_insert AFTER INSERT ON series BEGIN "
                                    "UPDATE series SET filledPhotoSlots = "
                                        + count + " WHERE id = NEW.id; END"},
        {"series_filled_on_update", "CREATE TRIGGER series_filled_on_update AFTER UPDATE OF photosJSON ON series "
                                    "BEGIN UPDATE series SET filledPhotoSlots = "
                                        + count + " WHERE id = NEW.id; END"},
    };
    if (putTriggers(database, triggers))
        database.exec("UPDATE series SET filledPhotoSlots = " + filledPhotoSlotsOf("photosJSON"));
}

// The photos of the series (a row alias: NEW) that are in a slot, as rows of filedPhotos.
std::string filedPhotosOf(const char* row)
{
    const std::string photos = std::string(row) + ".photosJSON";
    return std::string("INSERT OR REPLACE INTO filedPhotos (fileRef, seriesID, slot) SELECT json_extract(photo.value, "
                       "'$.fileRef'), ")
           + row + ".id, json_extract(photo.value, '$.slot') FROM json_each(CASE WHEN json_valid(" + photos + ") THEN "
           + photos
           + " ELSE '[]' END) AS photo WHERE json_extract(photo.value, '$.slot') IS NOT NULL "
             "AND json_extract(photo.value, '$.fileRef') IS NOT NULL;";
}

// Which photo file is filed in which slot, kept by triggers as photo lists are written, so that
// auto-sort finds the practice's recent examples of a slot without reading every photo list. Each
// save of a series gives its photos new row ids: the highest are the most recently saved. Rebuilt
// from every series when the triggers are missing or differ.
void keepFiledPhotos(SQLite::Database& database)
{
    database.exec("CREATE TABLE IF NOT EXISTS filedPhotos (fileRef TEXT PRIMARY KEY, seriesID TEXT NOT NULL, "
                  "slot TEXT NOT NULL)");
    database.exec("CREATE INDEX IF NOT EXISTS idx_filed_photos_series ON filedPhotos(seriesID)");
    database.exec("CREATE INDEX IF NOT EXISTS idx_filed_photos_slot ON filedPhotos(slot)");
    const std::pair<const char*, std::string> triggers[] = {
        {"series_filed_on_insert", "CREATE TRIGGER series_filed_on_insert AFTER INSERT ON series BEGIN "
                                   "DELETE FROM filedPhotos WHERE seriesID = NEW.id; "
                                       + filedPhotosOf("NEW") + " END"},
        {"series_filed_on_update", "CREATE TRIGGER series_filed_on_update AFTER UPDATE OF id, photosJSON ON series "
                                   "BEGIN DELETE FROM filedPhotos WHERE seriesID = OLD.id; "
                                       + filedPhotosOf("NEW") + " END"},
        {"series_filed_on_delete", "CREATE TRIGGER series_filed_on_delete AFTER DELETE ON series BEGIN "
                                   "DELETE FROM filedPhotos WHERE seriesID = OLD.id; END"},
    };
    if (!putTriggers(database, triggers))
        return;
    database.exec("DELETE FROM filedPhotos");
    // Through the update trigger, so that the rebuild fills the table as a save would.
    database.exec("UPDATE series SET photosJSON = photosJSON");
}

void setUpSchema(SQLite::Database& database,
                 SQLite::TransactionBehavior behavior = SQLite::TransactionBehavior::IMMEDIATE)
{
    SQLite::Transaction transaction(database, behavior);
    database.exec(kCreatePatients);
    for (const char* migration : kPatientColumnMigrations) {
        try {
            database.exec(migration);
        } catch (const SQLite::Exception& error) {
            throwIfRefusedWrite(error);
            // The column is there already.
        }
    }
    database.exec(kCreatePatientsListedIndex);
    database.exec(kCreatePatientsCodeIndex);
    database.exec(kCreateClinics);
    database.exec(kCreateSeries);
    database.exec(kCreateSeriesIndex);
    keepFilledPhotoSlots(database);
    keepFiledPhotos(database);
    database.exec(kCreateDeletedPhotoFiles);
    for (const char* index : kCreateLowerCaseIdIndexes)
        database.exec(index);
    if (database.execAndGet(kLowerCaseIdCheck).getInt() != 0) {
        for (const char* statement : kUpperCaseIds)
            database.exec(statement);
    }
    transaction.commit();
}

// A reader's copy reads as the file would after a writer's opening, and takes no write: one
// would be lost with the copy.
void setUpCopy(SQLite::Database& copy)
{
    setUpSchema(copy);
    copy.exec("PRAGMA query_only = ON");
}

// Whether setting up the schema would write nothing to the database, which takes no writes.
bool schemaIsSetUp(SQLite::Database& database)
{
    try {
        setUpSchema(database, SQLite::TransactionBehavior::DEFERRED);
        return true;
    } catch (const SQLite::Exception& error) {
        if ((error.getErrorCode() & 0xff) == SQLITE_READONLY)
            return false;
        throw;
    }
}

// Positions count from 1. A null or empty QString is stored as empty text, not NULL, so it
// satisfies the NOT NULL columns.
void bindText(SQLite::Statement& statement, int index, const QString& text)
{
    statement.bind(index, text.toStdString());
}

// Identifiers must be bound through uuidText, for lookups as for writes, because SQLite compares
// them as text.
void bindUuid(SQLite::Statement& statement, int index, const QUuid& id)
{
    bindText(statement, index, uuidText(id));
}

// Calling bind with an index alone stores NULL, which readOptionalText turns back into no value.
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
    const char* text = column.getText();
    return QString::fromUtf8(text, column.getBytes());
}

std::optional<QString> readOptionalText(const SQLite::Column& column)
{
    // Keeps NULL apart from empty text: an empty displayName comes back as an empty string, not as
    // none.
    if (column.isNull())
        return std::nullopt;
    return readText(column);
}

// Dates are stored as seconds since 1970, fractions included.
Timestamp readDate(const SQLite::Column& column)
{
    return Timestamp{column.getDouble()};
}

std::optional<Timestamp> readOptionalDate(const SQLite::Column& column)
{
    // SQLite converts NULL to 0.0, so without this check a patient with no dob would appear to be
    // born on 1 January 1970.
    if (column.isNull())
        return std::nullopt;
    return readDate(column);
}

// QUuid parses either case, so rows written by other tools still read.
QUuid readUuid(const SQLite::Column& column)
{
    const char* text = column.getText();
    return QUuid::fromString(QLatin1StringView(text, column.getBytes()));
}

// Text that does not parse as an identifier gives a null QUuid and so reads as none, just like
// NULL.
std::optional<QUuid> readOptionalUuid(const SQLite::Column& column)
{
    const QUuid id = column.isNull() ? QUuid() : readUuid(column);
    if (id.isNull())
        return std::nullopt;
    return id;
}

// The columns in kPatientQueryPrefix's order: by position, as a list of every patient reads many.
Patient readPatient(const SQLite::Statement& row)
{
    return Patient{
        readUuid(row.getColumn(0)), readText(row.getColumn(1)),         readOptionalText(row.getColumn(2)),
        readDate(row.getColumn(3)), readText(row.getColumn(4)),         readOptionalDate(row.getColumn(5)),
        readText(row.getColumn(6)), readOptionalDate(row.getColumn(7)), readOptionalUuid(row.getColumn(8)),
    };
}

Series readSeries(const SQLite::Statement& row, const QUuid& patientID)
{
    const std::optional<QList<PhotoRecord>> photos
        = PhotoListJson::decode(QByteArray::fromStdString(row.getColumn("photosJSON").getString()));
    return Series{
        readUuid(row.getColumn("id")),
        patientID,
        SeriesStage{readText(row.getColumn("stage"))},
        readDate(row.getColumn("date")),
        readText(row.getColumn("notes")),
        photos.value_or(QList<PhotoRecord>{}),
        !photos.has_value(),
    };
}

StoreError damagedPhotoList(const QUuid& seriesID)
{
    return StoreError(StoreError::Kind::damagedRecord,
                      "the photo list of series " + uuidText(seriesID).toStdString() + " cannot be read");
}

// The stored photo list of the series; none without such a row.
std::optional<QByteArray> storedPhotoListIn(SQLite::Database& database, const QUuid& seriesID)
{
    SQLite::Statement query(database, "SELECT photosJSON FROM series WHERE id = ?");
    bindUuid(query, 1, seriesID);
    if (!query.executeStep())
        return std::nullopt;
    return QByteArray::fromStdString(query.getColumn(0).getString());
}

// Stands in as the bind function for queries without placeholders.
void noArguments(SQLite::Statement& /*statement*/)
{
}

} // namespace

void LibraryStore::Connection::readSource()
{
    // Read before the file is: a change committed meanwhile shows at the next look.
    const int versionRead = source->execAndGet("PRAGMA data_version").getInt();
    if (!schemaIsSetUp(*source)) {
        copySource();
        setUpCopy(database);
        readsSource = false;
        return;
    }
    if (holdsCopy) {
        // Lets go of an earlier copy.
        database = SQLite::Database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        setUpCopy(database);
        holdsCopy = false;
    }
    dataVersion = versionRead;
    readsSource = true;
}

LibraryStore::LibraryStore(const QString& path, Access access)
    : m_connection(translatingErrors([&] {
        return access == Access::ReadOnly ? std::make_shared<Connection>(path, Connection::Reader{})
                                          : std::make_shared<Connection>(path);
    }))
{
    translatingErrors([&] {
        SQLite::Database& database = m_connection->database;
        if (access == Access::ReadOnly) {
            setUpCopy(database);
            if (m_connection->source)
                m_connection->readSource();
            return;
        }
        // Readers then never wait for a writer, and a writer only for another writer.
        database.exec("PRAGMA journal_mode = WAL");
        setUpSchema(database);
    });
}

bool LibraryStore::refreshIfChanged()
{
    const std::lock_guard lock(m_connection->mutex);
    if (!m_connection->isReader)
        return false;
    return translatingErrors([&] {
        if (!m_connection->sourceChanged())
            return false;
        m_connection->readSource();
        return true;
    });
}

// Inserts the patient or replaces the row with the same id. Replacing drops the old row entirely,
// so a column missing from this list would fall back to its default on each save. The trash date
// is among them: the patient ends up live or trashed as the given record says.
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

// Only marks the row. The series stay, so restorePatient has just the date to clear, and allSeries
// and mostFilledPhotoSlots still include them.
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
    return m_connection->read<Patient>(std::string(kPatientQueryPrefix) + kLivePatientsInOrder, noArguments,
                                       readPatient);
}

void LibraryStore::forEachPatient(PatientState state, const std::function<void(const Patient&)>& each) const
{
    m_connection->forEachRow(std::string(kPatientQueryPrefix) + patientsInOrder(state), noArguments,
                             [&](const SQLite::Statement& row) { each(readPatient(row)); });
}

void LibraryStore::forEachPatientLine(PatientState state, const std::function<void(const PatientLine&)>& each) const
{
    m_connection->forEachRow(std::string("SELECT code, displayName, groupName, clinicID FROM patients WHERE ")
                                 + patientsInOrder(state),
                             noArguments, [&](const SQLite::Statement& row) {
                                 each(PatientLine{readText(row.getColumn(0)), readOptionalText(row.getColumn(1)),
                                                  readText(row.getColumn(2)), readOptionalUuid(row.getColumn(3))});
                             });
}

QList<Patient> LibraryStore::livePatientsWithCode(const QString& code) const
{
    return m_connection->read<Patient>(
        // The unary plus keeps the planner on the code index: the listing index would give the order
        // without a sort, at the cost of reading every live patient.
        std::string(kPatientQueryPrefix) + "code = ? AND +deletedAt IS NULL ORDER BY createdAt",
        [&](SQLite::Statement& query) { bindText(query, 1, code); }, readPatient);
}

QList<Patient> LibraryStore::trashedPatients() const
{
    return m_connection->read<Patient>(std::string(kPatientQueryPrefix) + kTrashedPatientsInOrder, noArguments,
                                       readPatient);
}

// Works like saving a patient: a clinic with the same id is replaced, otherwise a row is added.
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
    if (series.photoListDamaged)
        throw damagedPhotoList(series.id);
    const std::string json = PhotoListJson::encode(series.photos).toStdString();
    m_connection->transact([&](SQLite::Database& database) {
        // Checked in the transaction that writes, so that no other writer damages it in between.
        if (const std::optional<QByteArray> stored = storedPhotoListIn(database, series.id);
            stored && !PhotoListJson::decode(*stored))
            throw damagedPhotoList(series.id);
        SQLite::Statement statement(database, "INSERT OR REPLACE INTO series (id, patientID, stage, date, notes, "
                                              "photosJSON) VALUES (?,?,?,?,?,?)");
        bindUuid(statement, 1, series.id);
        bindUuid(statement, 2, series.patientID);
        bindText(statement, 3, series.stage.rawValue);
        statement.bind(4, series.date.secondsSince1970);
        bindText(statement, 5, series.notes);
        statement.bind(6, json);
        statement.exec();
    });
}

QByteArray LibraryStore::storedPhotoList(const QUuid& seriesID) const
{
    const QList<QByteArray> lists = m_connection->read<QByteArray>(
        "SELECT photosJSON FROM series WHERE id = ?", [&](SQLite::Statement& query) { bindUuid(query, 1, seriesID); },
        [](const SQLite::Statement& row) { return QByteArray::fromStdString(row.getColumn(0).getString()); });
    return lists.value(0);
}

void LibraryStore::replaceDamagedPhotoList(const QUuid& seriesID, const QByteArray& damaged,
                                           const QList<PhotoRecord>& salvaged)
{
    const std::string json = PhotoListJson::encode(salvaged).toStdString();
    m_connection->transact([&](SQLite::Database& database) {
        if (storedPhotoListIn(database, seriesID) != damaged)
            throw StoreError(StoreError::Kind::other, "the photo list of series " + uuidText(seriesID).toStdString()
                                                          + " changed while it was being salvaged");
        SQLite::Statement statement(database, "UPDATE series SET photosJSON = ? WHERE id = ?");
        statement.bind(1, json);
        bindUuid(statement, 2, seriesID);
        statement.exec();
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
    // Each row may belong to a different patient, so the owner is read from the row.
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
    const QList<std::pair<QUuid, int>> rows
        = m_connection->read<std::pair<QUuid, int>>(kMostFilledSlots, noArguments, [](const SQLite::Statement& row) {
              return std::pair{readUuid(row.getColumn(0)), row.getColumn(1).getInt()};
          });
    QHash<QUuid, int> filled;
    filled.reserve(rows.size());
    for (const auto& [patientID, count] : rows)
        filled.insert(patientID, count);
    return filled;
}

QList<FiledPhoto> LibraryStore::recentlyFiledPhotos(int perSlot) const
{
    QList<FiledPhoto> filed;
    for (const ABOSlot slot : ABOSlots::photoSlots()) {
        filed += m_connection->read<FiledPhoto>(
            "SELECT fileRef FROM filedPhotos WHERE slot = ? ORDER BY rowid DESC LIMIT ?",
            [&](SQLite::Statement& query) {
                bindText(query, 1, rawValue(slot));
                query.bind(2, perSlot);
            },
            [&](const SQLite::Statement& row) {
                return FiledPhoto{readText(row.getColumn(0)), slot};
            });
    }
    return filed;
}

// Problems found in the file come back as lines of text; StoreError is thrown only when the check
// itself cannot run.
QStringList LibraryStore::integrityCheck() const
{
    const QList<QString> lines = m_connection->read<QString>(
        "PRAGMA integrity_check", noArguments, [](const SQLite::Statement& row) { return readText(row.getColumn(0)); });
    return QStringList(lines);
}

} // namespace calipra

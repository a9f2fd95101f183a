/*
 * Checks how a LibraryStore treats its SQLite database: upgrading old schemas, refusing to
 * overwrite damaged photo lists, read-only viewing, ordering, and the photo counts and lists it
 * derives from series. File-based tests plant or alter rows through a separate raw connection,
 * then open a store on the same path and compare what it returns, or inspect the file after the
 * store has acted. Tests that need only one connection use an in-memory database instead. Records
 * are built by the two helpers below, adjusted field by field, saved, and compared as whole
 * values, so a lost or altered field fails the comparison.
 */
#include "CalipraKit/Store/LibraryStore.h"

#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Store/StoreError.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace calipra {
namespace {

// Each call creates a new id, so two patients with the same code are still different records; keep
// the returned value to compare with later. The initialiser is positional and depends on the
// member order of Patient.
Patient patient(const QString& code, double createdAt)
{
    return Patient{QUuid::createUuid(), code, std::nullopt, Timestamp{createdAt}, {},
                   std::nullopt,        {},   std::nullopt, std::nullopt};
}

// The patient id is taken as given and need not belong to a saved patient; several tests save
// series for an id that has no patient row. Photos start empty and are filled in by the test.
Series series(const QUuid& patientID, const QString& stage, double date)
{
    return Series{QUuid::createUuid(), patientID, SeriesStage{stage}, Timestamp{date}, {}, {}};
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// no database file. Stores declared in a test body are destroyed before the fixture, which closes
// their connections before QTemporaryDir deletes the folder.
class LibraryStoreFile : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a path in a
    // folder that could not be created.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    // Only builds the path. The file appears when execRaw or a writing store first opens it, which
    // the test of a missing file depends on.
    [[nodiscard]] QString databasePath() const { return m_folder.filePath("calipra.sqlite"); }

    // Runs SQL outside the store, as an older release or another tool would have.
    void execRaw(const char* sql) const
    {
        // The create flag lets a test plant a database before any store has opened it. The
        // connection is local, so it closes on return and holds no lock when the store is used
        // next. A failing statement throws and fails the test.
        SQLite::Database database(databasePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec(sql);
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(LibraryStoreFile, OldFourColumnDatabaseGainsColumnsAndTables)
{
    // This table has none of the columns for notes, group, birth date, deletion or clinic, and the
    // file has no other table. The id is in lower case while the expectation below is in upper
    // case; both parse to the same QUuid, so they are compared by value and not as text.
    execRaw("CREATE TABLE patients (id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, "
            "createdAt DOUBLE NOT NULL);"
            "INSERT INTO patients VALUES ('5a3c1e44-2b9f-4c61-9e0a-1f2d3c4b5a69', 'CASE-1', NULL, 12.5);");

    LibraryStore store(databasePath());

    const QList<Patient> patients = store.allPatients();
    ASSERT_EQ(patients.size(), 1);
    EXPECT_EQ(patients[0].id, QUuid::fromString(QStringLiteral("5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69")));
    // Missing text columns must load as empty strings, while the missing optional values below
    // must load as absent.
    EXPECT_EQ(patients[0].notes, "");
    EXPECT_EQ(patients[0].group, "");
    EXPECT_FALSE(patients[0].dateOfBirth.has_value());
    EXPECT_FALSE(patients[0].deletedAt.has_value());
    EXPECT_FALSE(patients[0].clinicID.has_value());
    EXPECT_TRUE(store.allClinics().isEmpty());
    EXPECT_TRUE(store.allSeries().isEmpty());
}

TEST_F(LibraryStoreFile, OpeningTwiceKeepsDataAndRaisesNothing)
{
    const Patient first = patient("CASE-1", 1);
    // The temporary store is destroyed at the end of this statement, so the first connection is
    // closed before the second open.
    LibraryStore(databasePath()).save(first);
    // The optional lets the store be constructed inside the macro and still be usable after it.
    std::optional<LibraryStore> reopened;
    ASSERT_NO_THROW(reopened.emplace(databasePath()));
    EXPECT_EQ(reopened->allPatients(), QList<Patient>{first});
}

TEST_F(LibraryStoreFile, FailingSchemaStatementFailsTheOpen)
{
    // A view named like a table makes CREATE TABLE IF NOT EXISTS succeed but the index fail.
    execRaw("CREATE VIEW series AS SELECT 1 AS patientID;");
    // The braces matter: with parentheses the statement would parse as the declaration of a
    // function called databasePath, construct nothing and throw nothing.
    EXPECT_THROW(LibraryStore{databasePath()}, std::runtime_error);
}

TEST_F(LibraryStoreFile, UnreadablePhotoListLoadsEmptyAndStaysStored)
{
    const QUuid patientID = QUuid::createUuid();
    {
        // The inner scope closes this store before the row is changed from outside, so the second
        // store has to load the altered text from the file.
        LibraryStore store(databasePath());
        Series stored = series(patientID, "T0", 5);
        stored.photos = {testing::photoRecord(ABOSlot::ceph)};
        store.save(stored);
    }
    // The new text is well-formed JSON, yet the list must still be reported as damaged: parsing as
    // JSON is not enough for a list to be accepted.
    execRaw("UPDATE series SET photosJSON = '[{\"slot\":\"nose\"}]';");

    LibraryStore store(databasePath());
    const QList<Series> loaded = store.series(patientID);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded[0].photos.isEmpty());
    EXPECT_TRUE(loaded[0].photoListDamaged);

    // Reads the column directly, because the store reports an empty list. Loading must leave the
    // stored text exactly as it was, so the records in it can still be recovered.
    SQLite::Database raw(databasePath().toStdString());
    EXPECT_EQ(raw.execAndGet("SELECT photosJSON FROM series").getString(), "[{\"slot\":\"nose\"}]");
}

// Whoever saves the series, with what it read or with a fresh record under the same id, the
// records the damaged list still holds are not overwritten.
TEST_F(LibraryStoreFile, SavingOverADamagedPhotoListIsRefusedAndWritesNothing)
{
    const QUuid patientID = QUuid::createUuid();
    Series stored = series(patientID, "T0", 5);
    stored.photos = {testing::photoRecord(ABOSlot::ceph), testing::photoRecord(ABOSlot::buccalLeft)};
    LibraryStore store(databasePath());
    store.save(stored);
    // Cutting the last five characters removes the end of the JSON array, so the text no longer
    // parses. The store stays open meanwhile and has to notice a write made by another connection.
    execRaw("UPDATE series SET photosJSON = substr(photosJSON, 1, length(photosJSON) - 5);");
    // These bytes serve twice: to prove that the refused saves changed nothing, and as the
    // expected old content that the replacement must name.
    const QByteArray damaged = store.storedPhotoList(stored.id);

    Series asRead = store.series(patientID).value(0);
    ASSERT_TRUE(asRead.photoListDamaged);
    asRead.assign(testing::photoRecord(ABOSlot::frontalRest));
    // This copy comes from a record built before the damage, so nothing in it says that the list
    // is damaged. Refusing it requires looking at the stored row, not just at the record being
    // saved.
    Series fresh = stored;
    fresh.photos = {testing::photoRecord(ABOSlot::frontalRest)};
    for (const Series& attempt : {asRead, fresh}) {
        // A plain try block is used because the kind of the error is checked as well as its type.
        // A failure is recorded without leaving the loop, so both attempts are made.
        try {
            store.save(attempt);
            ADD_FAILURE() << "the damaged list was overwritten";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::damagedRecord);
        }
    }
    EXPECT_EQ(store.storedPhotoList(stored.id), damaged);

    const QList<PhotoRecord> salvaged{stored.photos.first()};
    // The replacement goes through only if the caller passes the text the row holds now. Here "[]"
    // does not match and is refused; the bytes read earlier match, so the next call succeeds.
    EXPECT_THROW(store.replaceDamagedPhotoList(stored.id, "[]", salvaged), StoreError) << "not what the row holds";
    store.replaceDamagedPhotoList(stored.id, damaged, salvaged);
    const Series repaired = store.series(patientID).value(0);
    EXPECT_FALSE(repaired.photoListDamaged);
    EXPECT_EQ(repaired.photos, salvaged);
}

// A reader sees the library as a writer of this release would, without changing the file.
TEST_F(LibraryStoreFile, ReadOnlyStoreReadsAnOldSchemaThroughACopyAndLeavesTheFileAlone)
{
    execRaw("CREATE TABLE patients (id TEXT PRIMARY KEY, code TEXT NOT NULL, displayName TEXT, "
            "createdAt DOUBLE NOT NULL);"
            "INSERT INTO patients VALUES ('5a3c1e44-2b9f-4c61-9e0a-1f2d3c4b5a69', 'OLD1', NULL, 12.5);");
    // Joins the SQL text of the objects in the schema. An added column changes a table's text and
    // an added table or index adds its own, so upgrading the file in place would change this
    // string. Each call opens a new connection.
    const auto schema = [&] {
        SQLite::Database raw(databasePath().toStdString());
        return raw.execAndGet("SELECT group_concat(sql, ';') FROM sqlite_master").getString();
    };
    const std::string before = schema();

    const LibraryStore store(databasePath(), LibraryStore::Access::ReadOnly);

    const QList<Patient> patients = store.allPatients();
    ASSERT_EQ(patients.size(), 1);
    EXPECT_EQ(patients[0].code, "OLD1");
    EXPECT_EQ(patients[0].id, QUuid::fromString(QStringLiteral("5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69")));
    // The file has no series table, so this query depends on the upgraded copy.
    EXPECT_TRUE(store.allSeries().isEmpty());
    EXPECT_EQ(schema(), before);
}

TEST_F(LibraryStoreFile, ReadOnlyStoreRefusesEveryWriteBeforeAndAfterANewCopy)
{
    // The writer comes first so that the file and its schema exist when the viewer opens it.
    LibraryStore writer(databasePath());
    LibraryStore viewer(databasePath(), LibraryStore::Access::ReadOnly);
    EXPECT_THROW(viewer.save(patient("LOST", 1)), StoreError);
    writer.save(patient("KEPT", 2));
    // This must succeed for the next check to mean anything: the second refused write is meant to
    // hit the viewer after it has taken up a change.
    ASSERT_TRUE(viewer.refreshIfChanged());
    EXPECT_THROW(viewer.saveClinic(Clinic{QUuid::createUuid(), "Lost", Timestamp{3}}), StoreError);
    // Counted through the writer: one patient and no clinic show that neither refused write
    // reached the file.
    EXPECT_EQ(writer.allPatients().size(), 1);
    EXPECT_TRUE(writer.allClinics().isEmpty());
}

TEST_F(LibraryStoreFile, ReadOnlyStoreOfAMissingFileIsEmptyAndCreatesNothing)
{
    const LibraryStore store(databasePath(), LibraryStore::Access::ReadOnly);
    EXPECT_TRUE(store.allPatients().isEmpty());
    EXPECT_TRUE(store.allClinics().isEmpty());
    // Checked after the queries, so it covers reading as well as opening.
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
}

TEST_F(LibraryStoreFile, ReadOnlyStoreOfRandomBytesFailsToOpen)
{
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray noise(8192, '\0');
    // A formula gives the same bytes on each run, beginning 13, 151, 38. An SQLite file must begin
    // with the text "SQLite format 3", so these bytes cannot pass as a database.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    file.write(noise);
    // Closing flushes the bytes to disk before SQLite opens the same path.
    file.close();
    for (const LibraryStore::Access access : {LibraryStore::Access::ReadOnly, LibraryStore::Access::ReadWrite}) {
        try {
            const LibraryStore store(databasePath(), access);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::damaged);
        }
    }
}

// What the window on view only polls: each change of another connection, and a file that appears.
TEST_F(LibraryStoreFile, ReadOnlyStoreTellsOfAChangeOnlyWhenTheFileChanged)
{
    LibraryStore viewer(databasePath(), LibraryStore::Access::ReadOnly);
    EXPECT_FALSE(viewer.refreshIfChanged());
    LibraryStore writer(databasePath());
    EXPECT_TRUE(viewer.refreshIfChanged()) << "the file appeared";
    // Reporting a change uses it up: the call above returned true for the new file, so this one
    // returns false until something else is written. The order of the calls in this test therefore
    // matters.
    EXPECT_FALSE(viewer.refreshIfChanged());

    const Patient added = patient("NEW", 3);
    writer.save(added);
    // The viewer sees the new patient before any refresh, so here the refresh only tells that
    // something changed; it is not what makes the data visible.
    EXPECT_EQ(viewer.allPatients(), QList<Patient>{added}) << "a file of this store's schema is read itself";
    EXPECT_TRUE(viewer.refreshIfChanged()) << "and its change is told all the same";
    EXPECT_EQ(viewer.allPatients(), QList<Patient>{added});
    EXPECT_FALSE(viewer.refreshIfChanged());
    EXPECT_FALSE(writer.refreshIfChanged()) << "a writer reads the file itself";
}

TEST_F(LibraryStoreFile, ValuesTakeTheirDocumentedColumnForms)
{
    LibraryStore store(databasePath());
    // Zero is a whole number, so the typeof check below can show that the time is stored as a
    // floating-point value and not as an integer.
    Patient withClinic = patient("CASE-2", 0.0);
    withClinic.clinicID = QUuid::createUuid();
    withClinic.group = "Class II";
    store.save(withClinic);

    SQLite::Database raw(databasePath().toStdString());
    SQLite::Statement row(raw, "SELECT id, displayName, typeof(createdAt), createdAt, clinicID, groupName, dob "
                               "FROM patients");
    // A row must have been stepped to before its columns can be read, so a missing row stops the
    // test here.
    ASSERT_TRUE(row.executeStep());
    // Ids are stored as upper-case text without braces. QUuid prints lower case, hence the
    // conversion. SQLite compares text case-sensitively by default, so SQL written by hand must
    // use the same form to find a row.
    EXPECT_EQ(row.getColumn(0).getString(), withClinic.id.toString(QUuid::WithoutBraces).toUpper().toStdString());
    // An absent value is stored as NULL, not as an empty string; the same holds for the birth date
    // below.
    EXPECT_TRUE(row.getColumn(1).isNull());
    EXPECT_EQ(row.getColumn(2).getString(), "real");
    EXPECT_EQ(row.getColumn(3).getDouble(), 0.0);
    EXPECT_EQ(row.getColumn(4).getString(),
              withClinic.clinicID->toString(QUuid::WithoutBraces).toUpper().toStdString());
    EXPECT_EQ(row.getColumn(5).getString(), "Class II");
    EXPECT_TRUE(row.getColumn(6).isNull());
}

TEST(LibraryStore, PatientRoundTripKeepsAbsentValuesAbsent)
{
    // An in-memory database belongs to its one connection and vanishes with it, so this form suits
    // only tests that neither reopen the store nor look at it from outside.
    LibraryStore store(":memory:");
    Patient full = patient("CASE-1", 100.25);
    full.displayName = "Ann";
    full.notes = "crossbite";
    // A negative, fractional time: one day and half a second before zero. Like 100.25 it has an
    // exact binary form, so an exact comparison after the round trip is valid.
    full.dateOfBirth = Timestamp{-86400.5};
    full.clinicID = QUuid::createUuid();
    const Patient bare = patient("CASE-2", 200);
    store.save(full);
    store.save(bare);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(store.allPatients(), (QList<Patient>{full, bare}));
}

TEST(LibraryStore, TrashAndRestoreKeepCreationOrder)
{
    LibraryStore store(":memory:");
    const Patient first = patient("A", 1);
    const Patient second = patient("B", 2);
    // Saved in the reverse of creation order, so the expected order has to come from the creation
    // time and not from insertion.
    store.save(second);
    store.save(first);

    store.trashPatient(first.id, Timestamp{50});
    EXPECT_EQ(store.allPatients(), QList<Patient>{second});
    const QList<Patient> trashed = store.trashedPatients();
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed[0].deletedAt, Timestamp{50});

    store.restorePatient(first.id);
    EXPECT_EQ(store.allPatients(), (QList<Patient>{first, second}));
    EXPECT_TRUE(store.trashedPatients().isEmpty());
}

TEST(LibraryStore, LivePatientsWithCodeAreTheLiveOnesWithExactlyThatCodeOldestFirst)
{
    LibraryStore store(":memory:");
    const Patient younger = patient("P1", 3);
    const Patient older = patient("P1", 1);
    const Patient trashed = patient("P1", 0);
    // The decoys each test one rule: "P10" shares the prefix, "p1" differs only in case, and the
    // trashed patient, with time 0, would come first if it were not left out.
    for (const Patient& saved : {younger, older, trashed, patient("P10", 2), patient("p1", 2)})
        store.save(saved);
    store.trashPatient(trashed.id, Timestamp{5});
    EXPECT_EQ(store.livePatientsWithCode("P1"), (QList<Patient>{older, younger}));
    // As a LIKE pattern, "P%" would match P1 and P10; as an exact code it matches nothing.
    EXPECT_TRUE(store.livePatientsWithCode("P%").isEmpty());
}

TEST(LibraryStore, DeletePatientRemovesItsSeriesOnly)
{
    LibraryStore store(":memory:");
    const Patient gone = patient("A", 1);
    const Patient kept = patient("B", 2);
    store.save(gone);
    store.save(kept);
    store.save(series(gone.id, "T0", 1));
    store.save(series(gone.id, "T1", 2));
    const Series keptSeries = series(kept.id, "T0", 3);
    store.save(keptSeries);

    store.deletePatient(gone.id);

    EXPECT_EQ(store.allPatients(), QList<Patient>{kept});
    // The whole series table is compared, so a leftover series of the deleted patient would show
    // up even though that patient is gone.
    EXPECT_EQ(store.allSeries(), QList<Series>{keptSeries});
}

TEST(LibraryStore, SeriesOfAPatientAreOrderedByDate)
{
    LibraryStore store(":memory:");
    const QUuid patientID = QUuid::createUuid();
    const Series later = series(patientID, "T1", 20);
    Series earlier = series(patientID, "T0", 10);
    earlier.photos = {testing::photoRecord(ABOSlot::frontalRest), testing::photoRecord(std::nullopt)};
    store.save(later);
    store.save(earlier);
    // Belongs to another patient and has the earliest date, so it would head the list if the query
    // did not filter by patient.
    store.save(series(QUuid::createUuid(), "T0", 5));
    EXPECT_EQ(store.series(patientID), (QList<Series>{earlier, later}));

    store.deleteSeries(later.id);
    EXPECT_EQ(store.series(patientID), QList<Series>{earlier});
}

TEST_F(LibraryStoreFile, MostFilledPhotoSlotsCountsPhotographicSlotsOfEachPatientsFullestSeries)
{
    const QUuid twoSeries = QUuid::createUuid();
    const QUuid emptySeries = QUuid::createUuid();
    const QUuid unreadable = QUuid::createUuid();
    {
        LibraryStore store(databasePath());
        Series fuller = series(twoSeries, "T0", 1);
        // Radiographs and unsorted photos fill no photographic slot.
        fuller.photos = {testing::photoRecord(ABOSlot::frontalRest), testing::photoRecord(ABOSlot::profileLeft),
                         testing::photoRecord(ABOSlot::ceph), testing::photoRecord(std::nullopt)};
        Series thinner = series(twoSeries, "T1", 2);
        thinner.photos = {testing::photoRecord(ABOSlot::frontalRest)};
        store.save(fuller);
        store.save(thinner);
        store.save(series(emptySeries, "T0", 3));
        store.save(series(unreadable, "T0", 4));
    }
    execRaw(
        ("UPDATE series SET photosJSON = 'not json' WHERE patientID = '" + uuidText(unreadable).toStdString() + "';")
            .c_str());

    // The first patient's series fill two slots and one slot. The result is 2, the larger, and not
    // 3, the sum. Patients whose series fill nothing are still listed, with 0.
    const QHash<QUuid, int> filled = LibraryStore(databasePath()).mostFilledPhotoSlots();
    EXPECT_EQ(filled, (QHash<QUuid, int>{{twoSeries, 2}, {emptySeries, 0}, {unreadable, 0}}));
}

// Each case starts from patient A with T0 filling three photographic slots and T1 one, and B
// with T0 filling one; the counts must follow every way a series changes or goes.
TEST_F(LibraryStoreFile, MostFilledPhotoSlotsFollowsEveryChangeOfTheSeries)
{
    struct Case {
        const char* name;
        // The change receives the same records that were just saved, so it can edit one and save
        // it again under its id.
        std::function<void(LibraryStore&, Series& t0, Series& t1, const QUuid& a)> change;
        int expectedForA; // -1: A is not listed
    };
    const std::vector<Case> cases{
        {"import into a free slot",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             // Buccal left is still free in T0, so its three filled slots become four.
             t0.assign(testing::photoRecord(ABOSlot::buccalLeft));
             store.save(t0);
         },
         4},
        {"import into the Unsorted tray",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             t0.assign(testing::photoRecord(std::nullopt));
             store.save(t0);
         },
         3},
        {"remove from the fullest series",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             // T0 drops from three to two, which is still more than the one slot of T1.
             t0.removePhoto(ABOSlot::frontalRest);
             store.save(t0);
         },
         2},
        {"move to another slot",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             // The photo leaves one photographic slot and fills another, so the count stays at
             // three.
             const QUuid moved = t0.photos.first().id;
             t0.assignSlot(ABOSlot::occlusalLower, moved);
             store.save(t0);
         },
         3},
        {"move into a radiograph slot",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             // Moving the photo to a radiograph slot empties a photographic one without filling
             // another: three becomes two.
             t0.assignSlot(ABOSlot::ceph, t0.photos.first().id);
             store.save(t0);
         },
         2},
        {"stage delete of the fullest series",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) { store.deleteSeries(t0.id); }, 1},
        {"stage delete of every series",
         [](LibraryStore& store, Series& t0, Series& t1, const QUuid&) {
             // With both series gone the patient has to disappear from the result, unlike a
             // patient with an empty series, who is listed with 0.
             store.deleteSeries(t0.id);
             store.deleteSeries(t1.id);
         },
         -1},
        {"purge", [](LibraryStore& store, Series&, Series&, const QUuid& a) { store.deletePatient(a); }, -1},
        {"trash and restore",
         [](LibraryStore& store, Series&, Series&, const QUuid& a) {
             // Trashing must not discard the series or their count, since restoring has to bring
             // back the same three.
             store.trashPatient(a, Timestamp{9});
             store.restorePatient(a);
         },
         3},
        {"damaged photo list salvaged",
         [](LibraryStore& store, Series& t0, Series&, const QUuid&) {
             // The list is readable here; the replacement is accepted because the bytes passed are
             // those the row holds. T0 then fills one slot, the same as T1, so the result is 1.
             store.replaceDamagedPhotoList(t0.id, store.storedPhotoList(t0.id),
                                           {testing::photoRecord(ABOSlot::frontalRest)});
         },
         1},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The cases share one folder, so the file of the previous case is removed. Its store was
        // destroyed at the end of that pass and no longer holds the file open. On the first pass
        // there is nothing to remove and the result is ignored.
        QFile::remove(databasePath());
        const QUuid a = QUuid::createUuid();
        const QUuid b = QUuid::createUuid();
        LibraryStore store(databasePath());
        Series t0 = series(a, "T0", 1);
        t0.photos = {testing::photoRecord(ABOSlot::frontalRest), testing::photoRecord(ABOSlot::profileLeft),
                     testing::photoRecord(ABOSlot::buccalRight)};
        Series t1 = series(a, "T1", 2);
        t1.photos = {testing::photoRecord(ABOSlot::frontalSmiling)};
        // This patient is a control: the count must stay 1 whatever happens to the other one.
        Series other = series(b, "T0", 3);
        other.photos = {testing::photoRecord(ABOSlot::frontalRest)};
        for (const Series& saved : {t0, t1, other})
            store.save(saved);

        entry.change(store, t0, t1, a);

        QHash<QUuid, int> expected{{b, 1}};
        if (entry.expectedForA >= 0)
            expected.insert(a, entry.expectedForA);
        EXPECT_EQ(store.mostFilledPhotoSlots(), expected);
        // A second, newly opened store must agree with the one that made the change, so a count
        // kept only in the first store's memory would not pass.
        EXPECT_EQ(LibraryStore(databasePath(), LibraryStore::Access::ReadOnly).mostFilledPhotoSlots(), expected);
    }
}

// A database from before the count, and rows an older release writes into it afterwards, are
// counted as if this store had written them.
TEST_F(LibraryStoreFile, MostFilledPhotoSlotsCountsOldDatabasesAndOlderWriters)
{
    const std::string a = uuidText(QUuid::createUuid()).toStdString();
    const std::string b = uuidText(QUuid::createUuid()).toStdString();
    // Builds one row in the column order id, patient, stage, date, notes, photos. The photo text
    // goes between single quotes unescaped, so it must not contain an apostrophe.
    const auto row = [](const std::string& patientID, const char* stage, const std::string& photos) {
        return "('" + uuidText(QUuid::createUuid()).toStdString() + "', '" + patientID + "', '" + stage + "', 1, '', '"
               + photos + "')";
    };
    execRaw(("CREATE TABLE series (id TEXT PRIMARY KEY, patientID TEXT NOT NULL, stage TEXT NOT NULL, "
             "date DOUBLE NOT NULL, notes TEXT NOT NULL, photosJSON TEXT NOT NULL);"
             "INSERT INTO series VALUES "
             + row(a, "T0", R"([{"slot":"frontalRest"},{"slot":"buccalLeft"},{"slot":"panoramic"},{}])") + ", "
             + row(b, "T0", "not json") + ";")
                .c_str());
    // Of the four entries for the first patient, two name photographic slots; the panoramic one is
    // a radiograph and the last has no slot. The unreadable list counts as 0, but its patient is
    // still listed.
    const QHash<QUuid, int> migrated{{QUuid::fromString(QString::fromStdString(a)), 2},
                                     {QUuid::fromString(QString::fromStdString(b)), 0}};
    // The read-only store has to come first, while the file still has its old schema. The writing
    // store on the next line upgrades it.
    EXPECT_EQ(LibraryStore(databasePath(), LibraryStore::Access::ReadOnly).mostFilledPhotoSlots(), migrated);
    EXPECT_EQ(LibraryStore(databasePath()).mostFilledPhotoSlots(), migrated);

    // The columns are named because the upgraded table may have more than these six, and an INSERT
    // without names must supply a value for each column.
    execRaw(("INSERT INTO series (id, patientID, stage, date, notes, photosJSON) VALUES "
             + row(b, "T1", R"([{"slot":"frontalRest"},{"slot":"frontalSmiling"},{"slot":"profileLeft"}])") + ";"
             + "UPDATE series SET photosJSON = '[{\"slot\":\"ceph\"}]' WHERE patientID = '" + a + "';")
                .c_str());
    // The first patient falls from 2 to 0, as only a radiograph is left. The second rises to 3
    // through the new T1, although T0 is still unreadable.
    const QHash<QUuid, int> rewritten{{QUuid::fromString(QString::fromStdString(a)), 0},
                                      {QUuid::fromString(QString::fromStdString(b)), 3}};
    EXPECT_EQ(LibraryStore(databasePath()).mostFilledPhotoSlots(), rewritten);
}

TEST_F(LibraryStoreFile, RecentlyFiledPhotosFollowSavesMovesAndDeletionsNewestSeriesFirst)
{
    const QUuid a = QUuid::createUuid();
    LibraryStore store(databasePath());
    Series older = series(a, "T0", 1);
    const PhotoRecord frontal = testing::photoRecord(ABOSlot::frontalRest);
    const PhotoRecord buccal = testing::photoRecord(ABOSlot::buccalLeft);
    older.photos = {frontal, buccal, testing::photoRecord(std::nullopt), testing::photoRecord(ABOSlot::ceph)};
    Series newer = series(a, "T1", 2);
    const PhotoRecord newerFrontal = testing::photoRecord(ABOSlot::frontalRest);
    newer.photos = {newerFrontal};
    store.save(older);
    store.save(newer);
    EXPECT_EQ(store.recentlyFiledPhotos(5), (QList<FiledPhoto>{{newerFrontal.fileRef, ABOSlot::frontalRest},
                                                               {frontal.fileRef, ABOSlot::frontalRest},
                                                               {buccal.fileRef, ABOSlot::buccalLeft}}))
        << "unsorted photos and radiographs are left out";
    // The limit applies to each slot, not to the whole list: with 1, the older frontal photo gives
    // way to the newer one, but the buccal photo stays as the only one in its slot.
    EXPECT_EQ(store.recentlyFiledPhotos(1),
              (QList<FiledPhoto>{{newerFrontal.fileRef, ABOSlot::frontalRest}, {buccal.fileRef, ABOSlot::buccalLeft}}));

    // After this save the same file has to be reported under its new slot, with no entry left
    // under the old one, and the removed frontal photo has to be gone.
    older.assignSlot(ABOSlot::occlusalUpper, buccal.id);
    older.removePhoto(frontal.id);
    store.save(older);
    EXPECT_EQ(store.recentlyFiledPhotos(5), (QList<FiledPhoto>{{newerFrontal.fileRef, ABOSlot::frontalRest},
                                                               {buccal.fileRef, ABOSlot::occlusalUpper}}));
    store.deleteSeries(newer.id);
    EXPECT_EQ(store.recentlyFiledPhotos(5), (QList<FiledPhoto>{{buccal.fileRef, ABOSlot::occlusalUpper}}));
    // No patient row was ever saved for this id; deleting it must still clear the photos of its
    // remaining series.
    store.deletePatient(a);
    EXPECT_TRUE(store.recentlyFiledPhotos(5).isEmpty());
}

TEST_F(LibraryStoreFile, RecentlyFiledPhotosOfAnOldDatabaseAreFoundAfterItsMigration)
{
    execRaw(("CREATE TABLE series (id TEXT PRIMARY KEY, patientID TEXT NOT NULL, stage TEXT NOT NULL, "
             "date DOUBLE NOT NULL, notes TEXT NOT NULL, photosJSON TEXT NOT NULL);"
             "INSERT INTO series VALUES ('"
             + uuidText(QUuid::createUuid()).toStdString() + "', '" + uuidText(QUuid::createUuid()).toStdString()
             + R"(', 'T0', 1, '', '[{"slot":"profileLeft","fileRef":"a.jpg"},{"fileRef":"b.jpg"}]');)")
                .c_str());
    // The second entry has no slot and is left out. The first has only a slot and a file
    // reference, which is enough for it to be listed.
    const QList<FiledPhoto> expected{{"a.jpg", ABOSlot::profileLeft}};
    EXPECT_EQ(LibraryStore(databasePath(), LibraryStore::Access::ReadOnly).recentlyFiledPhotos(5), expected);
    EXPECT_EQ(LibraryStore(databasePath()).recentlyFiledPhotos(5), expected);
}

TEST(LibraryStore, ClinicsSaveRenameAndDeleteWithoutTouchingPatients)
{
    LibraryStore store(":memory:");
    Clinic north{QUuid::createUuid(), "North", Timestamp{2}};
    const Clinic south{QUuid::createUuid(), "South", Timestamp{1}};
    store.saveClinic(north);
    store.saveClinic(south);
    // Saving again under the same id must rename the clinic rather than add one. South still comes
    // first below because it was created earlier, at 1 against 2.
    north.name = "North Side";
    store.saveClinic(north);
    EXPECT_EQ(store.allClinics(), (QList<Clinic>{south, north}));

    Patient member = patient("A", 1);
    member.clinicID = north.id;
    store.save(member);
    store.deleteClinic(north.id);
    EXPECT_EQ(store.allClinics(), QList<Clinic>{south});
    // The patient keeps the id of the deleted clinic, so code that looks up a patient's clinic
    // must be ready to find none.
    EXPECT_EQ(store.allPatients(), QList<Patient>{member});
}

} // namespace
} // namespace calipra

/*
 * Runs two models over one data directory: a writable one that builds the library, and a viewer
 * opened with read-only access. The parameterised test takes a snapshot of rows and file hashes,
 * asks the viewer for one change, and expects a refusal with its reason and an equal snapshot
 * afterwards. The other tests check that showing a stage without a series writes nothing, and that
 * the viewer picks up the writer's changes when told to look or, once asked to follow, by itself.
 * Snapshots are taken before the viewer is opened, so a write made by opening it would count too.
 */
#include "Calipra/tests/PhotoTestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTest>

#include <chrono>

namespace calipra::testing {
namespace {

// What a read-only window can reach in the library it shows.
struct LibraryItems {
    QUuid patientID;
    QUuid trashedID;
    QUuid photoID;
    // Lies outside the library and is not imported by the set-up, so importing it would be a real
    // change.
    QString newPhoto;
    // Holds one subfolder, CASE-9, with a copy of newPhoto in it, which gives bulkImport something
    // to find.
    QString folder;
};

// One case of the parameterised test. The change runs on the read-only model and returns the
// outcome to be checked, either the call's own or the last one the session recorded.
struct RefusedChange {
    std::string description;
    std::function<Outcome(AppModel&, const LibraryItems&)> change;
};

// Every row and every file of the library, to tell whether anything changed.
struct LibraryContents {
    QList<Patient> patients;
    QList<Clinic> clinics;
    QList<Series> series;
    QMap<QString, QByteArray> fileHashes;

    // The lists compare element by element in order, so a different row order counts as a change.
    // The map is keyed by path, so a file added, removed or renamed counts as much as one with
    // other bytes.
    bool operator==(const LibraryContents&) const = default;
};

// A library with two photos, a trashed patient and a folder to import, beside a model that may
// change it.
class LibraryToView : public PhotoModelTest {
protected:
    void SetUp() override
    {
        PhotoModelTest::SetUp();
        m_model->settings().setAutoCropOnImport(false);
        EXPECT_TRUE(m_model->imports().importImage(writePhoto("front.png", photoColour(1)), ABOSlot::frontalRest));
        EXPECT_TRUE(m_model->imports().importImage(writePhoto("right.png", photoColour(2)), ABOSlot::buccalRight));
        m_items.patientID = m_patientID;
        // photoIn reads whichever series the session shows, so the id is taken before a second
        // patient is added.
        m_items.photoID = photoIn(ABOSlot::frontalRest).id;
        m_items.trashedID = addPatient(*m_model, "GONE");
        // This moves the patient to the trash, where restorePatient, permanentlyDelete and
        // emptyTrash find something to act on.
        EXPECT_TRUE(m_model->patients().deletePatient(m_items.trashedID));
        m_items.newPhoto = writePhoto("new.png", photoColour(3));
        m_items.folder = outsideFile("folder");
        ASSERT_TRUE(QDir().mkpath(m_items.folder + "/CASE-9"));
        ASSERT_TRUE(QFile::copy(m_items.newPhoto, m_items.folder + "/CASE-9/new.png"));
        // A fatal failure in SetUp keeps the test body from running, so no test starts on a
        // library whose preparation raised an alert.
        ASSERT_TRUE(m_model->alert().isEmpty()) << m_model->alert().toStdString();
    }

    // Opens the database afresh on each call, so the snapshot shows what is stored and not what
    // either model holds in memory.
    [[nodiscard]] LibraryContents contents() const
    {
        const LibraryStore store(LibraryLayout::databasePath(dataDirectory()), LibraryStore::Access::ReadOnly);
        LibraryContents now{store.allPatients() + store.trashedPatients(), store.allClinics(), store.allSeries(), {}};
        QDirIterator files(dataDirectory(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Skips the database and the files SQLite keeps beside it under the same name, such as
            // the write-ahead log. Their bytes can change while the rows stay the same, so the
            // database is compared through the row lists instead.
            if (path.contains("calipra.sqlite"))
                continue;
            QFile file(path);
            // A fatal assertion would not compile here, because it needs a function that returns
            // void.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            now.fileHashes.insert(path, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return now;
    }

    LibraryItems m_items;
};

// Adds the parameter in a class of its own, so that the plain tests below can use LibraryToView
// without one.
class ReadOnlyLibrary : public LibraryToView, public ::testing::WithParamInterface<RefusedChange> { };

TEST_P(ReadOnlyLibrary, RefusesTheChangeWithTheReasonAndLeavesTheLibraryAsItWas)
{
    const LibraryContents before = contents();
    // m_model stays open on the same directory while the viewer runs. The reason passed here has
    // to reach the user: the check for "process 7" below looks for a part of it in the alert.
    AppModel viewer(dataDirectory(), settingsFile(), &m_prompter,
                    LibraryAccess::readOnly("The library is locked by calipra on this computer (process 7)."));
    // Some changes act on the selection, such as deleteSelectedPatients and transformSelected.
    // With nothing selected they could end for want of a target, and the refusal would go
    // untested.
    viewer.patients().clickPatient(m_items.patientID);
    viewer.patients().selectPatients({m_items.patientID});
    viewer.photos().toggleSelection(ABOSlot::frontalRest);
    // An alert already standing here could be mistaken for the one the change should raise, so it
    // is ruled out first.
    ASSERT_TRUE(viewer.alert().isEmpty()) << "viewing alone is no change";

    const Outcome outcome = GetParam().change(viewer, m_items);

    EXPECT_EQ(outcome.status(), Outcome::Status::refused);
    // The caller and the user must get the same text, so the outcome's message is compared with
    // the alert itself.
    EXPECT_EQ(outcome.message(), viewer.alert());

    EXPECT_TRUE(viewer.alert().contains("viewing only")) << viewer.alert().toStdString();
    EXPECT_TRUE(viewer.alert().contains("process 7")) << viewer.alert().toStdString();
    EXPECT_EQ(contents(), before);
}

// Edits of a slot name frontalRest, which the set-up filled, and importImage names buccalLeft,
// which it left empty, so the slot gives no reason of its own to refuse. A new method that changes
// the library needs an entry here to be covered.
INSTANTIATE_TEST_SUITE_P(
    EveryChange, ReadOnlyLibrary,
    ::testing::Values(
        RefusedChange{"addPatient", [](AppModel& m, const LibraryItems&) { return m.patients().addPatient("NEW"); }},
        RefusedChange{"updatePatient",
                      [](AppModel& m, const LibraryItems& i) { return m.patients().updatePatient(i.patientID, "X", "", "", {}); }},
        RefusedChange{"deletePatient", [](AppModel& m, const LibraryItems& i) { return m.patients().deletePatient(i.patientID); }},
        RefusedChange{"deleteSelectedPatients", [](AppModel& m, const LibraryItems&) { return m.patients().deleteSelectedPatients(); }},
        RefusedChange{"assignGroup", [](AppModel& m, const LibraryItems& i) { return m.patients().assignGroup("G", {i.patientID}); }},
        RefusedChange{"addClinic", [](AppModel& m, const LibraryItems&) { return m.clinics().addClinic("Second"); }},
        RefusedChange{"renameActiveClinic", [](AppModel& m, const LibraryItems&) { return m.clinics().renameActiveClinic("R"); }},
        RefusedChange{"deleteClinic",
                      [](AppModel& m, const LibraryItems&) { return m.clinics().deleteClinic(m.clinics().clinics().first().id); }},
        RefusedChange{"removeClinicLogo", [](AppModel& m, const LibraryItems&) { return m.clinics().removeClinicLogo(); }},
        RefusedChange{"addStage", [](AppModel& m, const LibraryItems&) { return m.stages().addStage(); }},
        RefusedChange{"renameStage", [](AppModel& m, const LibraryItems&) { return m.stages().renameStage("T0", "Start"); }},
        RefusedChange{"deleteStage", [](AppModel& m, const LibraryItems&) { return m.stages().deleteStage("T0"); }},
        RefusedChange{"restorePatient", [](AppModel& m, const LibraryItems& i) { return m.trash().restorePatient(i.trashedID); }},
        RefusedChange{"permanentlyDelete",
                      [](AppModel& m, const LibraryItems& i) { return m.trash().permanentlyDelete(i.trashedID); }},
        RefusedChange{"emptyTrash", [](AppModel& m, const LibraryItems&) { return m.trash().emptyTrash(); }},
        RefusedChange{"importImage",
                      [](AppModel& m, const LibraryItems& i) { return m.imports().importImage(i.newPhoto, ABOSlot::buccalLeft); }},
        RefusedChange{"autoSort", [](AppModel& m, const LibraryItems& i) {
                          // The return value is dropped and the outcome read from the session.
                          // Nothing waits between the two statements, so the refusal must be
                          // recorded by the time autoSort returns.
                          static_cast<void>(m.imports().autoSort(QStringList{i.newPhoto}));
                          return m.session().lastOutcome();
                      }},
        RefusedChange{"bulkImport", [](AppModel& m, const LibraryItems& i) {
                          m.imports().bulkImport(i.folder);
                          return m.session().lastOutcome();
                      }},
        RefusedChange{"assignUnsorted",
                      [](AppModel& m, const LibraryItems& i) { return m.photos().assignUnsorted(i.photoID, ABOSlot::buccalLeft); }},
        RefusedChange{"removePhotoOfSlot", [](AppModel& m, const LibraryItems&) { return m.photos().removePhoto(ABOSlot::frontalRest); }},
        RefusedChange{"removePhotoByID", [](AppModel& m, const LibraryItems& i) { return m.photos().removePhoto(i.photoID); }},
        RefusedChange{"recrop", [](AppModel& m, const LibraryItems&) { return m.photos().recrop(ABOSlot::frontalRest, 1.0); }},
        RefusedChange{"setCrop",
                      [](AppModel& m, const LibraryItems&) { return m.photos().setCrop(ABOSlot::frontalRest, {0.1, 0.1, 0.5, 0.5}); }},
        RefusedChange{"rotatePhoto", [](AppModel& m, const LibraryItems&) { return m.photos().rotatePhoto(ABOSlot::frontalRest, 1); }},
        RefusedChange{"flipPhoto", [](AppModel& m, const LibraryItems&) { return m.photos().flipPhoto(ABOSlot::frontalRest); }},
        RefusedChange{"flipVertical", [](AppModel& m, const LibraryItems&) { return m.photos().flipVertical(ABOSlot::frontalRest); }},
        RefusedChange{"transformSelected",
                      [](AppModel& m, const LibraryItems&) { return m.photos().transformSelected(1, true, false); }},
        RefusedChange{"setAnnotations",
                      [](AppModel& m, const LibraryItems&) {
                          return m.photos().setAnnotations(ABOSlot::frontalRest, {AnnotationStroke{}});
                      }},
        RefusedChange{"anonymise", [](AppModel& m, const LibraryItems&) { return m.photos().anonymise(ABOSlot::frontalRest); }}),
    ByDescription());

// The viewer must still have a series to show for T2. Since the snapshots have to be equal, that
// series may exist in memory only, with no row stored for it.
TEST_F(LibraryToView, ReadOnlyModelShowingAStageWithoutASeriesWritesNothing)
{
    const LibraryContents before = contents();
    AppModel viewer(dataDirectory(), settingsFile(), &m_prompter, LibraryAccess::readOnly("Held."));
    viewer.patients().clickPatient(m_items.patientID);
    viewer.session().setStage(SeriesStage{"T2"});
    // Goes through the loading once more, so a reload is held to the same rule as the first
    // showing.
    viewer.session().reloadSeries();

    ASSERT_TRUE(viewer.session().series());
    EXPECT_EQ(viewer.session().series()->stage.rawValue, "T2");
    EXPECT_TRUE(viewer.readOnly());
    EXPECT_TRUE(viewer.alert().isEmpty());
    EXPECT_EQ(contents(), before);
}

// The window that holds the lock, or a command, goes on changing the library: the viewer's lists
// and the series on show follow, each time it looks and only then.
TEST_F(LibraryToView, ReadOnlyModelFollowsChangesOfTheHolder)
{
    AppModel viewer(dataDirectory(), settingsFile(), &m_prompter, LibraryAccess::readOnly("Held."));
    viewer.patients().clickPatient(m_items.patientID);
    const qsizetype photosBefore = viewer.session().series()->photos.size();

    // These changes go through the writable model, one each to the photos, the patients and the
    // clinics, so that the viewer has to refresh all three.
    ASSERT_TRUE(m_model->imports().importImage(m_items.newPhoto, ABOSlot::buccalLeft));
    const QUuid added = addPatient(*m_model, "LATER");
    ASSERT_TRUE(m_model->clinics().addClinic("Second"));
    EXPECT_EQ(viewer.session().series()->photos.size(), photosBefore) << "nothing is read before it looks";

    viewer.reloadIfChanged();

    EXPECT_TRUE(viewer.patients().listedPatient(added));
    // The clinic the library started with, plus "Second".
    EXPECT_EQ(viewer.clinics().clinics().size(), 2);
    EXPECT_EQ(viewer.session().selectedPatientID(), m_items.patientID) << "the selection stays";
    ASSERT_TRUE(viewer.session().series());
    ASSERT_TRUE(viewer.session().series()->photo(ABOSlot::buccalLeft));
    // Compares with a store opened just now, which shows that the viewer holds the stored record
    // and not merely some photo in that slot.
    EXPECT_EQ(viewer.session().series()->photo(ABOSlot::buccalLeft)->fileRef,
              seriesAt(openStore(), m_items.patientID, "T0")->photo(ABOSlot::buccalLeft)->fileRef);
    EXPECT_TRUE(viewer.alert().isEmpty()) << viewer.alert().toStdString();
}

// Nothing calls reloadIfChanged here, so the viewer has to find the new patient by itself.
// qWaitFor keeps the event loop running meanwhile and gives up after 5000 ms, a hundred times the
// 50 ms passed to followLibraryChanges.
TEST_F(LibraryToView, ReadOnlyModelLooksForChangesOnItsOwnOnceAsked)
{
    AppModel viewer(dataDirectory(), settingsFile(), &m_prompter, LibraryAccess::readOnly("Held."));
    viewer.followLibraryChanges(std::chrono::milliseconds(50));
    const QUuid added = addPatient(*m_model, "LATER");
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.patients().listedPatient(added).has_value(); }, 5000));
}

} // namespace
} // namespace calipra::testing

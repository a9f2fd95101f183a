/*
 * Checks the undo history by what it leaves on disk: changes go through the model, are undone or
 * redone, and snapshots of the photo files and database rows are compared. A table of cases drives
 * one round trip of change, undo, redo and undo for each kind of change. The other tests cover
 * moves and the history's edges: its limit of 50 steps, the files it keeps aside and when they go,
 * a refused undo, and the patient shown afterwards. A model has no history until keepHistory() is
 * called, which SetUp does.
 */
#include "Calipra/tests/PhotoTestSupport.h"
#include "Calipra/tests/SamplePhotos.h"
#include "CalipraKit/Check/LibraryCheck.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDirIterator>
#include <QMap>

#include <functional>

namespace calipra::testing {
namespace {

// Every byte of the library that an undo must put back: the photo files and the database rows.
struct LibraryState {
    QMap<QString, QByteArray> photoFiles;
    QStringList seriesRows;
    QStringList patientRows;

    // Memberwise, so a renamed file, one changed byte or one changed column makes two states
    // differ.
    bool operator==(const LibraryState&) const = default;
};

// GoogleTest finds this by argument type when an assertion fails. It lists file names but not
// contents, so two states that differ only in pixels print alike.
void PrintTo(const LibraryState& state, std::ostream* out)
{
    *out << state.photoFiles.size() << " files " << state.photoFiles.keys().join(' ').toStdString() << "; series "
         << state.seriesRows.join(" / ").toStdString() << "; patients " << state.patientRows.join(" / ").toStdString();
}

// Turns each row into one string, its columns joined by "|", so that rows compare as plain text.
// NULL gets a word of its own, which keeps it apart from an empty string.
QStringList rows(SQLite::Database& database, const char* query)
{
    QStringList found;
    SQLite::Statement statement(database, query);
    while (statement.executeStep()) {
        QStringList columns;
        for (int column = 0; column < statement.getColumnCount(); ++column) {
            const SQLite::Column value = statement.getColumn(column);
            columns.append(value.isNull() ? QStringLiteral("NULL") : QString::fromStdString(value.getString()));
        }
        found.append(columns.join(u'|'));
    }
    return found;
}

class Undo : public PhotoModelTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines after it need its model. Automatic
        // cropping is off so that an import leaves the photo uncropped and a test sets any crop
        // itself.
        PhotoModelTest::SetUp();
        m_model->settings().setAutoCropOnImport(false);
        m_model->undo().keepHistory();
    }

    // Reads the disk through a read-only connection of its own, not the model's memory, so a
    // change that was never stored shows up as a difference. ORDER BY fixes the row order, which
    // SQL otherwise leaves open. The file check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    [[nodiscard]] LibraryState state() const
    {
        LibraryState state;
        const QDir photos(LibraryLayout::photoDirectory(dataDirectory()));
        for (const QString& name : photos.entryList(QDir::Files)) {
            QFile file(photos.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            state.photoFiles.insert(name, file.readAll());
        }
        SQLite::Database database(LibraryLayout::databasePath(dataDirectory()).toStdString(), SQLite::OPEN_READONLY);
        state.seriesRows = rows(database, "SELECT * FROM series ORDER BY id");
        state.patientRows = rows(database, "SELECT * FROM patients ORDER BY id");
        return state;
    }

    // Full paths of what the history has set aside, at any depth and with hidden files. A folder
    // that does not exist gives an empty list, so tests may ask before anything was kept.
    [[nodiscard]] QStringList keptFiles() const
    {
        QStringList kept;
        QDirIterator files(LibraryLayout::undoDirectory(dataDirectory()), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            kept.append(files.next());
        return kept;
    }

    // Red, green, blue and white quadrants, so that every turn and mirror changes the pixels.
    void importQuadrants(ABOSlot slot)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_model->imports().importImage(
            writeImage(rawValue(slot) + ".png", test::TestImages::quadrants(80, 60)), slot));
    }

    void importFace(ABOSlot slot)
    {
        ASSERT_TRUE(m_model->imports().importImage(writeImage("face.png", samplePhotos::astronaut()), slot));
    }
};

// Declared ahead because the two types need each other: a case holds a function taking the
// fixture, and the fixture is parameterised by the case.
class UndoEachChange;

struct UndoCase {
    std::string description;
    // The library before the change.
    std::function<void(UndoEachChange&)> arrange;
    // Must succeed and must alter the stored state; the test stops if either fails.
    std::function<Outcome(AppModel&)> change;
    // The expected redo text is derived from this, so it has to begin with "Undo".
    QString undoText;
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const UndoCase& undoCase, std::ostream* out)
{
    *out << undoCase.description;
}

// Makes the protected helpers and the model public, since the arrange steps are free functions and
// lambdas outside the class.
class UndoEachChange : public Undo, public ::testing::WithParamInterface<UndoCase> {
public:
    void arrange() { GetParam().arrange(*this); }
    using Undo::importFace;
    using Undo::importQuadrants;
    [[nodiscard]] AppModel& model() { return *m_model; }
};

void frontalPhoto(UndoEachChange& test)
{
    test.importQuadrants(ABOSlot::intraoralFrontal);
}

void twoPhotos(UndoEachChange& test)
{
    test.importQuadrants(ABOSlot::intraoralFrontal);
    test.importQuadrants(ABOSlot::buccalRight);
}

// The buccal photo in the frontal slot, the frontal one in the Unsorted tray.
void aPhotoInTheTray(UndoEachChange& test)
{
    twoPhotos(test);
    // The id is read while the photo is still in its slot, because the assignment empties that
    // slot and the lookup would then find nothing.
    const QUuid id = test.model().session().series()->photo(ABOSlot::buccalRight)->id;
    ASSERT_TRUE(test.model().photos().assignUnsorted(id, ABOSlot::intraoralFrontal));
}

// GIVEN a library, WHEN a change is made, undone and made again, THEN the undo brings back every
// byte of the files and rows of before, and the redo those of after.
TEST_P(UndoEachChange, UndoAndRedoPutBackTheExactFilesAndRecords)
{
    arrange();
    // Stops here if an ASSERT inside an arrange step failed, which by itself would have ended only
    // that step.
    ASSERT_FALSE(HasFailure());
    const LibraryState before = state();
    ASSERT_TRUE(GetParam().change(*m_model));
    const LibraryState after = state();
    // Without a real difference the undo below would match the earlier state even if it did
    // nothing.
    ASSERT_NE(after, before) << "the change changed nothing";
    ASSERT_TRUE(m_model->undo().canUndo());
    EXPECT_EQ(m_model->undo().undoText(), GetParam().undoText);

    EXPECT_TRUE(m_model->undo().undo());

    EXPECT_EQ(state(), before);
    EXPECT_TRUE(m_model->undo().canRedo());
    // "Undo Turn Right" becomes "Redo Turn Right", for example.
    EXPECT_EQ(m_model->undo().redoText(), QString(GetParam().undoText).replace("Undo", "Redo"));

    EXPECT_TRUE(m_model->undo().redo());

    EXPECT_EQ(state(), after);
    EXPECT_FALSE(m_model->undo().canRedo());
    // The redo must have put the step back with everything needed to reverse it again, including
    // the earlier photo file.
    EXPECT_TRUE(m_model->undo().undo());
    EXPECT_EQ(state(), before) << "undone a second time";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoEachChange,
    ::testing::Values(
        UndoCase{"turn", frontalPhoto,
                 [](AppModel& model) { return model.photos().rotatePhoto(ABOSlot::intraoralFrontal, 1); },
                 "Undo Turn Right"},
        UndoCase{
            "turnLeftOfACroppedPhoto",
            [](UndoEachChange& test) {
                frontalPhoto(test);
                // Cropped while arranging, so the crop is part of the state before the change and
                // the single undo must take back the turn but leave the crop.
                ASSERT_TRUE(test.model().photos().setCrop(ABOSlot::intraoralFrontal, CropRect{0.25, 0.0, 0.5, 1.0}));
            },
            [](AppModel& model) { return model.photos().rotatePhoto(ABOSlot::intraoralFrontal, -1); },
            "Undo Turn Left"},
        UndoCase{"flip", frontalPhoto,
                 [](AppModel& model) { return model.photos().flipPhoto(ABOSlot::intraoralFrontal); },
                 "Undo Flip Horizontal"},
        UndoCase{"flipVertical", frontalPhoto,
                 [](AppModel& model) { return model.photos().flipVertical(ABOSlot::intraoralFrontal); },
                 "Undo Flip Vertical"},
        UndoCase{"selectedTurnedTogether", twoPhotos,
                 [](AppModel& model) {
                     // Both photos turn in one call, and the test undoes only once, so the pair
                     // has to form a single step.
                     model.photos().selectAllFilled();
                     return model.photos().transformSelected(2, false, false);
                 },
                 "Undo Turn 180°"},
        UndoCase{"crop", frontalPhoto,
                 [](AppModel& model) { return model.photos().recrop(ABOSlot::intraoralFrontal, 1.0); }, "Undo Crop"},
        UndoCase{"anonymise", [](UndoEachChange& test) { test.importFace(ABOSlot::frontalRest); },
                 [](AppModel& model) { return model.photos().anonymise(ABOSlot::frontalRest); }, "Undo Anonymise"},
        UndoCase{"remove", frontalPhoto,
                 [](AppModel& model) { return model.photos().removePhoto(ABOSlot::intraoralFrontal); },
                 "Undo Remove Photo"},
        UndoCase{"removeFromTheTray", aPhotoInTheTray,
                 [](AppModel& model) { return model.photos().removePhoto(model.photos().unsortedPhotos().value(0).id); },
                 "Undo Remove Photo"},
        UndoCase{"replace", frontalPhoto,
                 [](AppModel& model) {
                     // A plain picture of another size and colour, so the replacement cannot equal
                     // the quadrants. It is saved beside the data folder, not in it, to stay out
                     // of the library.
                     QImage other(50, 50, QImage::Format_RGB32);
                     other.fill(Qt::darkMagenta);
                     const QString path = QDir(model.session().dataDirectory()).filePath("../other.png");
                     EXPECT_TRUE(other.save(path));
                     return model.imports().importImage(path, ABOSlot::intraoralFrontal);
                 },
                 "Undo Replace Photo"},
        UndoCase{"assignFromTheTray", aPhotoInTheTray,
                 [](AppModel& model) {
                     // value(0) yields a default entry if the tray is empty, so a faulty
                     // arrangement ends in a failed assertion, not an out-of-range access.
                     return model.photos().assignUnsorted(model.photos().unsortedPhotos().value(0).id,
                                                          ABOSlot::buccalLeft);
                 },
                 "Undo Assign Photo"},
        UndoCase{
            "moveToAnEmptySlot", frontalPhoto,
            [](AppModel& model) { return model.photos().movePhoto(ABOSlot::intraoralFrontal, ABOSlot::occlusalUpper); },
            "Undo Move Photo"},
        UndoCase{
            "swap", twoPhotos,
            [](AppModel& model) { return model.photos().movePhoto(ABOSlot::intraoralFrontal, ABOSlot::buccalRight); },
            "Undo Swap Photos"},
        UndoCase{"trash", frontalPhoto,
                 [](AppModel& model) { return model.patients().deletePatient(*model.session().selectedPatientID()); },
                 "Undo Move to Trash"}),
    ByDescription());

TEST_F(Undo, AMoveKeepsThePhotosEditsAndASwapGivesTheOtherPhotoTheFirstSlot)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    importQuadrants(ABOSlot::buccalRight);
    ASSERT_TRUE(m_model->photos().setCrop(ABOSlot::intraoralFrontal, CropRect{0.25, 0.0, 0.5, 1.0}));
    const PhotoRecord frontal = photoIn(ABOSlot::intraoralFrontal);
    const PhotoRecord buccal = photoIn(ABOSlot::buccalRight);

    EXPECT_TRUE(m_model->photos().movePhoto(ABOSlot::intraoralFrontal, ABOSlot::buccalRight));

    // The expected records are copies of the old ones with only the slot changed, so the crop, the
    // id and every other compared field must travel with the photo.
    PhotoRecord moved = frontal;
    moved.slot = ABOSlot::buccalRight;
    PhotoRecord swapped = buccal;
    swapped.slot = ABOSlot::intraoralFrontal;
    EXPECT_EQ(photoIn(ABOSlot::buccalRight), moved);
    EXPECT_EQ(photoIn(ABOSlot::intraoralFrontal), swapped);
    // A store opened afresh has to agree with the session, which shows that the swap reached the
    // database and not just memory.
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0"), m_model->session().series());
    EXPECT_EQ(m_model->photos().movePhoto(ABOSlot::occlusalLower, ABOSlot::ceph).status(), Outcome::Status::refused)
        << "an empty slot has nothing to move";
    EXPECT_EQ(m_model->photos().movePhoto(ABOSlot::ceph, ABOSlot::ceph).status(), Outcome::Status::refused);
}

// The import is a step as well but keeps no file. After 50 turns the history holds those turns
// alone, with one kept file each; the 51st turn pushes out the first turn and its file.
TEST_F(Undo, TheFiftyFirstStepDropsTheOldestAndItsKeptFile)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    const LibraryState untouched = state();
    ASSERT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));
    // Remembered by path, so that the later checks can tell whether this very file went and not
    // just that the count stayed at 50.
    const QStringList firstKept = keptFiles();
    ASSERT_EQ(firstKept.size(), 1) << "the photo as it was before the turn";
    for (int step = 2; step <= 50; ++step)
        ASSERT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));
    ASSERT_EQ(keptFiles().size(), 50);
    ASSERT_TRUE(keptFiles().contains(firstKept.first()));

    ASSERT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));

    EXPECT_EQ(keptFiles().size(), 50);
    EXPECT_FALSE(keptFiles().contains(firstKept.first()));
    int undone = 0;
    while (m_model->undo().canUndo()) {
        ASSERT_TRUE(m_model->undo().undo());
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    // 51 quarter turns, 50 taken back: the first one stays.
    EXPECT_NE(state(), untouched);
    // One quarter turn is left, so the 80×60 import is stored as 60×80.
    EXPECT_EQ(ImageCodec::pixelSize(storedPath(photoIn(ABOSlot::intraoralFrontal))), QSize(60, 80));
}

// Undoing the removal moves the kept photo back, which leaves a redo but no kept file. The next
// import goes into an empty slot and replaces nothing, so the one file counted at the end comes
// from the flip.
TEST_F(Undo, ANewChangeDropsWhatWasUndoneWithItsFiles)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    ASSERT_TRUE(m_model->photos().removePhoto(ABOSlot::intraoralFrontal));
    ASSERT_TRUE(m_model->undo().undo());
    ASSERT_EQ(keptFiles().size(), 0) << "the photo is back where it was";
    importQuadrants(ABOSlot::buccalLeft);
    ASSERT_TRUE(m_model->photos().flipPhoto(ABOSlot::intraoralFrontal));

    EXPECT_FALSE(m_model->undo().canRedo());
    EXPECT_EQ(keptFiles().size(), 1) << "only the photo as it was before the flip";
}

TEST_F(Undo, ClosingTheModelLeavesNoKeptFileBehind)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    importQuadrants(ABOSlot::buccalRight);
    // One turn and one removal, so both a replaced file and a removed one are being kept when the
    // permissions are checked.
    ASSERT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));
    ASSERT_TRUE(m_model->photos().removePhoto(ABOSlot::buccalRight));
    ASSERT_FALSE(keptFiles().isEmpty());
    // Every permission bit for group and others. The & below is non-zero if even one is set, so
    // both the folder and its files must be the owner's alone.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(LibraryLayout::undoDirectory(dataDirectory())).permissions() & others);
    for (const QString& kept : keptFiles())
        EXPECT_FALSE(QFileInfo(kept).permissions() & others) << kept.toStdString();
    // Kept files are no photos of the library: a check finds no orphans.
    const LibraryCheck::Report report = LibraryCheck::run(openStore(), LibraryLayout::photoDirectory(dataDirectory()));
    EXPECT_TRUE(report.orphans.isEmpty()) << report.orphans.join(' ').toStdString();

    // Destroying the model ends the history, and the folder itself has to go, not only its files.
    m_model.reset();

    EXPECT_FALSE(QFileInfo::exists(LibraryLayout::undoDirectory(dataDirectory())));
}

TEST_F(Undo, AStartAfterACrashRemovesTheLeftOverFolder)
{
    // The model must be closed before the folder is made, since closing would delete the folder
    // and leave nothing to find at the next start.
    m_model.reset();
    const QString folder = LibraryLayout::undoDirectory(dataDirectory());
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile leftOver(QDir(folder).filePath("left-over"));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly) && leftOver.write("photo") == 5);
    leftOver.close();

    m_model = startModel();
    EXPECT_TRUE(QFileInfo::exists(folder)) << "a model without history leaves the window's folder alone";
    m_model->undo().keepHistory();

    // Switching the history on clears the old folder and does not make a new one yet.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Undo, AModelWithoutHistoryDeletesWhatItReplacesAtOnce)
{
    // Replaces the model from SetUp, whose history is on, with one on which keepHistory() is never
    // called.
    m_model = startModel();
    importQuadrants(ABOSlot::intraoralFrontal);
    const PhotoRecord photo = photoIn(ABOSlot::intraoralFrontal);
    ASSERT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));
    ASSERT_TRUE(m_model->photos().removePhoto(ABOSlot::intraoralFrontal));

    EXPECT_FALSE(photoFileExists(photo));
    EXPECT_FALSE(m_model->undo().canUndo());
    // With nothing to undo the text is the bare word, without the name of a change.
    EXPECT_EQ(m_model->undo().undoText(), "Undo");
    EXPECT_FALSE(QFileInfo::exists(LibraryLayout::undoDirectory(dataDirectory())));
}

// A change made since in another way (strokes have no place in the history) is not overwritten.
TEST_F(Undo, AChangeChangedSinceIsNotUndoneAndDropsOut)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    // The history now holds the import and the crop. The strokes alter the same photo without
    // adding a step, so the crop is still the next one to undo although its result is no longer
    // what is stored.
    ASSERT_TRUE(m_model->photos().recrop(ABOSlot::intraoralFrontal, 1.0));
    const QList<AnnotationStroke> strokes{{"#E03131", 0.01, {{0.1, 0.1}, {0.9, 0.9}}}};
    ASSERT_TRUE(m_model->photos().setAnnotations(ABOSlot::intraoralFrontal, strokes));
    const LibraryState annotated = state();

    const Outcome outcome = m_model->undo().undo();

    EXPECT_EQ(outcome.status(), Outcome::Status::refused);
    EXPECT_EQ(outcome.message(), "Couldn't undo Crop: what it changed has been changed since.");
    EXPECT_EQ(state(), annotated);
    // The refused crop has left the history without becoming a redo, and the import before it is
    // next.
    EXPECT_EQ(m_model->undo().undoText(), "Undo Import Photo");
    EXPECT_FALSE(m_model->undo().canRedo());
}

TEST_F(Undo, UndoingAChangeOfAnotherPatientShowsThatPatient)
{
    importQuadrants(ABOSlot::intraoralFrontal);
    ASSERT_TRUE(m_model->photos().flipPhoto(ABOSlot::intraoralFrontal));
    // Adding a patient also selects it, so the undo below acts on a patient who is not on show and
    // has to switch the selection back.
    const QUuid other = addPatient(*m_model, "CASE-2");
    ASSERT_EQ(m_model->session().selectedPatientID(), other);

    ASSERT_TRUE(m_model->undo().undo());

    EXPECT_EQ(m_model->session().selectedPatientID(), m_patientID);
    EXPECT_TRUE(m_model->session().series()->photo(ABOSlot::intraoralFrontal));
}

// Trashing takes the patient off the list and into the trash; the undo must reverse both and
// select the patient again.
TEST_F(Undo, UndoingATrashShowsThePatientAgain)
{
    ASSERT_TRUE(m_model->patients().deletePatient(m_patientID));
    ASSERT_FALSE(m_model->patients().listedPatient(m_patientID));
    ASSERT_EQ(m_model->trash().count(), 1);

    ASSERT_TRUE(m_model->undo().undo());

    EXPECT_TRUE(m_model->patients().listedPatient(m_patientID));
    EXPECT_EQ(m_model->session().selectedPatientID(), m_patientID);
    EXPECT_EQ(m_model->trash().count(), 0);
}

} // namespace
} // namespace calipra::testing

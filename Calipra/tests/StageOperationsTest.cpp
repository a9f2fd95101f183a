/*
 * Drives the adding, choosing, renaming and deleting of a patient's stages through the application
 * model. The fixture starts a model, gives it one patient and swaps that patient's first series
 * for a known one at T0. Tests then act through the model's stage controller and compare two views
 * of the result: what the session shows, and what a newly opened store holds. Further series are
 * written straight into the store, past the model, so that an operation has to find them there.
 */
#include "Calipra/tests/ModelFixture.h"

#include <QSignalSpy>

namespace calipra::testing {
namespace {

// One selected patient, shown at T0, whose T0 series holds two photos.
class StageOperations : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        m_patient = addPatient(*m_model, "CASE-1");
        LibraryStore store = openStore();
        // Adding the patient left a series on show. It is deleted so that the two-photo series
        // below is the only one stored for this patient.
        store.deleteSeries(m_model->session().series()->id);
        m_baseline = storeSeriesWithFiles(m_patient, "T0", {ABOSlot::frontalRest, ABOSlot::panoramic});
        // The store was changed behind the session, which would otherwise go on holding the
        // deleted series. If the assertion fails, GoogleTest skips the test body.
        m_model->session().reloadSeries();
        ASSERT_EQ(m_model->session().series(), m_baseline);
    }

    // Opens the store anew on each call, so the answer comes from what was saved and not from the
    // model's memory. Sorting keeps the expected lists independent of the order in which the
    // series are read.
    [[nodiscard]] QStringList storedStages() const
    {
        QList<SeriesStage> stages;
        for (const Series& series : openStore().series(m_patient))
            stages.append(series.stage);
        return labels(sortedStages(stages));
    }

    std::unique_ptr<AppModel> m_model;
    QUuid m_patient;
    // The T0 series as it was stored before the test acted, kept as the measure for what must
    // survive or disappear.
    Series m_baseline;
};

TEST_F(StageOperations, AddingTakesTheNextNumberAndShowsTheNewStage)
{
    // T7 leaves a gap after T0. The new number follows the highest stored one, 7 + 1 = 8, and does
    // not fill the gap at T1.
    storeSeriesWithFiles(m_patient, "T7", {});
    EXPECT_TRUE(m_model->stages().addStage());
    EXPECT_EQ(m_model->session().stage().rawValue, "T8");
    ASSERT_TRUE(m_model->session().series());
    EXPECT_EQ(m_model->session().series()->stage.rawValue, "T8");
    // The defaults T0 to T2 are merged with the stored stages. T1 and T2 appear here without a
    // series, as the stored list below shows.
    EXPECT_EQ(labels(m_model->session().displayStages()), QStringList({"T0", "T1", "T2", "T7", "T8"}));
    EXPECT_EQ(storedStages(), QStringList({"T0", "T7", "T8"}));
}

TEST_F(StageOperations, SettingTheStageShowsItsSeriesWithoutAFollowUp)
{
    const Series followUp = storeSeriesWithFiles(m_patient, "T1", {ABOSlot::buccalLeft});
    QSignalSpy stageChanged(&m_model->session(), &LibrarySession::stageChanged);

    m_model->session().setStage(SeriesStage::t1());

    EXPECT_EQ(m_model->session().series(), followUp);
    EXPECT_EQ(stageChanged.count(), 1);
    m_model->session().setStage(SeriesStage::t1());
    EXPECT_EQ(stageChanged.count(), 1) << "the same stage again changes nothing";
}

TEST_F(StageOperations, RenamingShowsTheRenamedSeriesAtOnce)
{
    // Attached after SetUp, the spies count only what the rename itself emits.
    QSignalSpy stageChanged(&m_model->session(), &LibrarySession::stageChanged);
    QSignalSpy seriesChanged(&m_model->session(), &LibrarySession::seriesChanged);

    EXPECT_TRUE(m_model->stages().renameStage("T0", "Start"));

    EXPECT_EQ(stageChanged.count(), 1);
    EXPECT_EQ(seriesChanged.count(), 1);
    ASSERT_TRUE(m_model->session().series());
    EXPECT_EQ(m_model->session().series()->stage.rawValue, "Start");
    EXPECT_EQ(m_model->session().series(), seriesAt(openStore(), m_patient, "Start"))
        << "what is shown is what was stored";
}

TEST_F(StageOperations, AddingOrRenamingWithoutAPatientDoesNothingButExplainAdding)
{
    EXPECT_TRUE(m_model->patients().deletePatient(m_patient));
    ASSERT_FALSE(m_model->session().selectedPatientID());
    EXPECT_EQ(m_model->stages().renameStage("T0", "Start").status(), Outcome::Status::refused);
    EXPECT_EQ(m_model->stages().deleteStage("T0").status(), Outcome::Status::refused);
    // This check has to come before addStage(): renaming and deleting are refused silently, while
    // adding also raises an alert.
    EXPECT_TRUE(m_model->alert().isEmpty());
    EXPECT_EQ(m_model->stages().addStage().status(), Outcome::Status::refused);
    EXPECT_EQ(m_model->alert(), "Select or create a patient first.");
    // The series is still stored after its patient was deleted, so this can show that the refused
    // calls left it alone.
    EXPECT_EQ(storedStages(), QStringList({"T0"}));
}

TEST_F(StageOperations, RenamingKeepsTheSeriesAndItsPhotos)
{
    // The space and the line break around the name are trimmed before it is stored.
    EXPECT_TRUE(m_model->stages().renameStage("T0", " Start\n"));
    EXPECT_EQ(m_model->session().stage().rawValue, "Start");
    ASSERT_TRUE(m_model->session().series());
    EXPECT_EQ(m_model->session().series()->id, m_baseline.id);
    EXPECT_EQ(m_model->session().series()->photos, m_baseline.photos);
    EXPECT_EQ(storedStages(), QStringList({"Start"}));
    EXPECT_EQ(labels(m_model->session().displayStages()), QStringList({"Start", "T0", "T1", "T2"}))
        << "the defaults are always offered";
}

TEST_F(StageOperations, RenamingAnUnusedDefaultCreatesAnEmptySeriesUnderTheNewName)
{
    // The fixture stores T0 only, so T1 is merely an offered default. With no series to relabel,
    // the rename has to create one.
    EXPECT_TRUE(m_model->stages().renameStage("T1", "Debond"));
    EXPECT_EQ(storedStages(), QStringList({"Debond", "T0"}));
    EXPECT_TRUE(seriesAt(openStore(), m_patient, "Debond")->photos.isEmpty());
    EXPECT_TRUE(labels(m_model->stages().availableStages()).contains("T1"));
}

// One refused rename of T0: the name tried and the alert it must raise.
struct RefusedRename {
    const char* description;
    const char* newName;
    const char* message;

    // GoogleTest finds this function by argument-dependent lookup and prints the description in
    // place of the struct's raw bytes.
    friend void PrintTo(const RefusedRename& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class StageRenameRefusal : public StageOperations, public ::testing::WithParamInterface<RefusedRename> { };

TEST_P(StageRenameRefusal, LeavesTheStagesAsTheyWere)
{
    // Gives the "taken" case a stored stage to collide with.
    storeSeriesWithFiles(m_patient, "T1", {});
    EXPECT_EQ(m_model->stages().renameStage("T0", GetParam().newName).status(), Outcome::Status::refused);
    EXPECT_EQ(m_model->alert(), GetParam().message);
    EXPECT_EQ(storedStages(), QStringList({"T0", "T1"}));
    EXPECT_EQ(m_model->session().stage().rawValue, "T0");
}

// Both names are refused only if trimming comes first: " \n " is then empty, and "T1 " then equals
// "T1".
INSTANTIATE_TEST_SUITE_P(StageOperations, StageRenameRefusal,
                         ::testing::Values(RefusedRename{"blank", " \n ", "Stage name can't be empty."},
                                           RefusedRename{"taken", "T1 ", "A stage with that name already exists."}),
                         ByDescription());

TEST_F(StageOperations, RenamingAStageToItsOwnLabelIsNoConflict)
{
    EXPECT_TRUE(m_model->stages().renameStage("T0", "T0"));
    EXPECT_TRUE(m_model->alert().isEmpty());
    // Comparing the whole series shows that the rename altered none of its fields.
    EXPECT_EQ(openStore().series(m_patient), QList<Series>{m_baseline});
}

TEST_F(StageOperations, DeletingTheShownStageRemovesItsFilesAndShowsTheNextStage)
{
    const Series followUp = storeSeriesWithFiles(m_patient, "T1", {ABOSlot::buccalLeft});
    m_model->session().setStage(SeriesStage::t1());

    EXPECT_TRUE(m_model->stages().deleteStage("T1"));

    EXPECT_EQ(m_model->session().stage().rawValue, "T0");
    EXPECT_FALSE(photoFileExists(followUp.photos.first()));
    EXPECT_TRUE(photoFileExists(m_baseline.photos.first()));
    EXPECT_EQ(storedStages(), QStringList({"T0"}));

    // No earlier stage is left to fall back on, so the view moves forward from T0 to T1, which is
    // offered without a series.
    EXPECT_TRUE(m_model->stages().deleteStage("T0"));
    EXPECT_EQ(m_model->session().stage().rawValue, "T1") << "T0 is a default and stays offered";
    for (const PhotoRecord& photo : m_baseline.photos)
        EXPECT_FALSE(photoFileExists(photo));
}

// A long treatment stays where it was: the stage before the deleted one is shown, and the
// question counts every photo the stage holds, sorted or not.
TEST_F(StageOperations, DeletingALaterStageShowsTheStageBeforeIt)
{
    // T5 gets stored neighbours on both sides, so the result tells "the stage before" (T4) from
    // "the stage after" (T6) and from the first one (T0).
    for (const QString stage : {"T3", "T4", "T6"})
        storeSeriesWithFiles(m_patient, stage, {ABOSlot::buccalLeft});
    storeSeriesWithFiles(m_patient, "T5", {ABOSlot::buccalLeft, ABOSlot::buccalRight, ABOSlot::intraoralFrontal});
    m_model->session().setStage(SeriesStage{"T5"});
    EXPECT_EQ(m_model->stages().photoCount("T5"), 3);

    EXPECT_TRUE(m_model->stages().deleteStage("T5"));

    EXPECT_EQ(m_model->session().stage().rawValue, "T4");
    EXPECT_EQ(m_model->stages().photoCount("T5"), 0);
    EXPECT_EQ(m_model->stages().photoCount("T4"), 1);
}

// The ring shows the best series left: T0's one photo (its radiograph does not count), not T1's three.
TEST_F(StageOperations, DeletingTheFullestStageLowersThePatientsProgress)
{
    storeSeriesWithFiles(m_patient, "T1", {ABOSlot::buccalLeft, ABOSlot::buccalRight, ABOSlot::intraoralFrontal});
    // The T1 series went straight into the store, so progress is recomputed by hand here. After
    // deleteStage() there is no such call: the deletion has to bring the figure up to date itself.
    m_model->patients().recomputeProgress();
    ASSERT_EQ(m_model->patients().patientProgress().value(m_patient).filled, 3);

    EXPECT_TRUE(m_model->stages().deleteStage("T1"));

    EXPECT_EQ(m_model->patients().patientProgress().value(m_patient), (PatientProgress{1, false}));
}

TEST_F(StageOperations, DeletingNeverRemovesFilesOutsideThePhotoFolder)
{
    const QString outside = outsideFile("keep.jpg");
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    Series hostile = m_baseline;
    // The reference climbs two folders up. Deleting the stage must drop the series yet leave alone
    // the file that its photo points to.
    hostile.photos.first().fileRef = "../../keep.jpg";
    openStore().save(hostile);

    EXPECT_TRUE(m_model->stages().deleteStage("T0"));

    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(seriesAt(openStore(), m_patient, "T0"));
}

} // namespace
} // namespace calipra::testing

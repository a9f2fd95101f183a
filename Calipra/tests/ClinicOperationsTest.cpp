/*
 * Drives the model's clinic controller through adding, renaming, deleting, switching and logo
 * handling, then checks the outcome in the running model and in what was saved: the store, the
 * settings or the files in the data directory. The simpler tests begin with the single clinic a
 * new model has, while those on hand-over and switching begin with three prepared clinics. Adding
 * a clinic makes it active, so the tests read a clinic's id from the session straight after the
 * step that created it. The logo picker is given its answer through the fixture's prompter before
 * it is called.
 */
#include "Calipra/tests/ModelFixture.h"

#include "CalipraKit/Records/Uuid.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

using ClinicOperations = ModelTest;

// Three clinics, oldest first: First (with patient F1 and trashed F2), Second (S1), Third (T1).
class ThreeClinics : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        // Read before any clinic is added, because each add moves the active id to the new clinic.
        m_first = *m_model->session().activeClinicID();
        EXPECT_TRUE(m_model->clinics().renameActiveClinic("First"));
        addPatient(*m_model, "F1");
        // F2 goes to the trash and still belongs to First, so the tests can see whether trashed
        // patients move along with the others.
        EXPECT_TRUE(m_model->patients().deletePatient(addPatient(*m_model, "F2")));
        ASSERT_TRUE(m_model->clinics().addClinic("Second"));
        m_second = *m_model->session().activeClinicID();
        addPatient(*m_model, "S1");
        ASSERT_TRUE(m_model->clinics().addClinic("Third"));
        m_third = *m_model->session().activeClinicID();
        addPatient(*m_model, "T1");
        ASSERT_EQ(m_model->clinics().clinics().size(), 3);
    }

    // Reads through the store and not through the model, so the answer is what was saved. Live and
    // trashed patients are joined, then sorted so that expectations do not depend on the store's
    // order.
    [[nodiscard]] QStringList codesIn(const QUuid& clinicID) const
    {
        QStringList result;
        const LibraryStore store = openStore();
        for (const Patient& patient : store.allPatients() + store.trashedPatients()) {
            if (patient.clinicID == clinicID)
                result.append(patient.code);
        }
        result.sort();
        return result;
    }

    std::unique_ptr<AppModel> m_model;
    QUuid m_first;
    QUuid m_second;
    QUuid m_third;
};

TEST_F(ClinicOperations, AddingMakesTheTrimmedClinicActiveAndRemembersIt)
{
    const auto model = startModel();
    addPatient(*model, "HOME");
    // A name of nothing but white space is refused and leaves the clinic count at 1.
    EXPECT_FALSE(model->clinics().addClinic(" \n\t"));
    EXPECT_EQ(model->clinics().clinics().size(), 1);

    ASSERT_TRUE(model->clinics().addClinic("  East \n"));
    EXPECT_EQ(model->clinics().clinicName(), "East");
    EXPECT_EQ(model->clinics().clinics().last().id, model->session().activeClinicID());
    EXPECT_EQ(openSettings()->value("activeClinicID").toString(), uuidText(*model->session().activeClinicID()));
    // HOME belongs to the starting clinic, so an empty list shows that the listing follows the new
    // active clinic.
    EXPECT_TRUE(model->patients().listed().isEmpty());
    EXPECT_FALSE(model->session().selectedPatientID());
}

TEST_F(ClinicOperations, RenamingIgnoresBlankNames)
{
    const auto model = startModel();
    // The spy is attached before the blank rename, so a signal sent for an ignored name would be
    // counted.
    QSignalSpy activeClinicChanged(&model->clinics(), &ClinicsController::activeClinicChanged);
    model->clinics().setClinicName("  ");
    EXPECT_EQ(model->clinics().clinicName(), "My clinic");
    EXPECT_EQ(activeClinicChanged.count(), 0);

    model->clinics().setClinicName(" Harbour Dental ");
    EXPECT_EQ(model->clinics().clinicName(), "Harbour Dental");
    EXPECT_EQ(openStore().allClinics().first().name, "Harbour Dental");
    EXPECT_TRUE(model->alert().isEmpty());
}

TEST_F(ThreeClinics, DeletingTheActiveClinicHandsItsPatientsToTheOldestOther)
{
    // The set-up leaves Third active, so First has to be made active for this case.
    m_model->clinics().setActiveClinic(m_first);
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(LibraryLayout::clinicLogoPath(dataDirectory(), m_first)));

    EXPECT_TRUE(m_model->clinics().deleteClinic(m_first));

    // Second takes over as the oldest clinic left, although Third was added last.
    EXPECT_EQ(m_model->session().activeClinicID(), m_second);
    EXPECT_EQ(codesIn(m_second), QStringList({"F1", "F2", "S1"}));
    // F2 has moved to Second as well, but it is still trashed: it is missing from the list and
    // makes up the trash count of 1.
    EXPECT_EQ(codes(m_model->patients().listed()), QStringList({"F1", "S1"}));
    EXPECT_EQ(m_model->trash().count(), 1);
    EXPECT_FALSE(QFileInfo::exists(LibraryLayout::clinicLogoPath(dataDirectory(), m_first)));
    EXPECT_EQ(openStore().allClinics().size(), 2);
}

TEST_F(ThreeClinics, DeletingAnInactiveClinicHandsItsPatientsToTheOldestOtherNotTheActive)
{
    // Third is active here. S1 still goes to First, the oldest clinic left, and the active
    // clinic's list keeps only T1.
    EXPECT_TRUE(m_model->clinics().deleteClinic(m_second));

    EXPECT_EQ(m_model->session().activeClinicID(), m_third);
    EXPECT_EQ(codesIn(m_first), QStringList({"F1", "F2", "S1"}));
    EXPECT_EQ(codes(m_model->patients().listed()), QStringList({"T1"}));
}

TEST_F(ClinicOperations, TheOnlyClinicCannotBeDeleted)
{
    const auto model = startModel();
    EXPECT_EQ(model->clinics().deleteClinic(*model->session().activeClinicID()).status(), Outcome::Status::refused);
    EXPECT_EQ(model->alert(), "You can't delete your only clinic.");
    EXPECT_EQ(openStore().allClinics().size(), 1);
}

TEST_F(ThreeClinics, SwitchingClinicListsItsPatientsAndClearsTheSelections)
{
    // Fills the multiple selection first; otherwise the check that switching empties it would
    // prove nothing.
    m_model->patients().selectAllPatients();
    m_model->clinics().setActiveClinic(m_first);
    EXPECT_EQ(codes(m_model->patients().listed()), QStringList({"F1"}));
    EXPECT_EQ(m_model->patients().selectedPatient()->code, "F1");
    EXPECT_TRUE(m_model->patients().selectedPatientIDs().isEmpty());
    EXPECT_EQ(startModel()->session().activeClinicID(), m_first) << "the switch is remembered";
}

struct LogoPick {
    const char* description;
    // A bare file name outside the library, or no value for a question that was cancelled.
    std::optional<QString> answer;
    bool expectLogo;

    friend void PrintTo(const LogoPick& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class ClinicLogoPicking : public ModelTest, public ::testing::WithParamInterface<LogoPick> { };

TEST_P(ClinicLogoPicking, StoresPickedImagesAsPng)
{
    const QString jpeg = outsideFile("logo.jpg");
    const QString text = outsideFile("notes.txt");
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    ASSERT_TRUE(source.save(jpeg, "JPEG"));
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly) && textFile.write("not an image") > 0);
    // Closing writes the buffered text to disk before the picker reads the file.
    textFile.close();
    const auto model = startModel();
    QSignalSpy logoChanged(&model->clinics(), &ClinicsController::clinicLogoChanged);
    // The parameters are built before a fixture exists, so the bare name becomes a full path only
    // here.
    const std::optional<QString> answer
        = GetParam().answer ? std::optional(outsideFile(*GetParam().answer)) : std::nullopt;
    m_prompter.setOpenFileAnswer(answer);

    model->clinics().pickClinicLogo();

    const QString logoPath = LibraryLayout::clinicLogoPath(dataDirectory(), *model->session().activeClinicID());
    EXPECT_EQ(QFileInfo::exists(logoPath), GetParam().expectLogo);
    // A pick that stores nothing stays silent: neither a file that is not an image nor a cancelled
    // question gives a signal or an alert.
    EXPECT_EQ(logoChanged.count(), GetParam().expectLogo ? 1 : 0);
    EXPECT_EQ(model->clinics().clinicLogoUrl().isEmpty(), !GetParam().expectLogo);
    EXPECT_TRUE(model->alert().isEmpty());
    if (GetParam().expectLogo) {
        // The source was a JPEG, so this shows that the picture was encoded again and not just
        // copied under the logo's name.
        EXPECT_EQ(QImageReader(logoPath).format(), "png");
        ASSERT_TRUE(model->clinics().clinicLogo());
        EXPECT_EQ(model->clinics().clinicLogo()->size(), QSize(40, 20));
    }
}

INSTANTIATE_TEST_SUITE_P(ClinicOperations, ClinicLogoPicking,
                         ::testing::Values(LogoPick{"jpeg", "logo.jpg", true},
                                           LogoPick{"notAnImage", "notes.txt", false},
                                           LogoPick{"cancelled", std::nullopt, false}),
                         ByDescription());

TEST_F(ClinicOperations, RemovingTheLogoDeletesOnlyTheActiveClinicsFile)
{
    const auto model = startModel();
    const QUuid first = *model->session().activeClinicID();
    ASSERT_TRUE(model->clinics().addClinic("Second"));
    const QUuid second = *model->session().activeClinicID();
    for (const QUuid& clinic : {first, second})
        ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(LibraryLayout::clinicLogoPath(dataDirectory(), clinic)));
    QSignalSpy logoChanged(&model->clinics(), &ClinicsController::clinicLogoChanged);

    EXPECT_TRUE(model->clinics().removeClinicLogo());

    EXPECT_EQ(logoChanged.count(), 1);
    EXPECT_FALSE(model->clinics().clinicLogo());
    EXPECT_TRUE(QFileInfo::exists(LibraryLayout::clinicLogoPath(dataDirectory(), first)));
    // Second was active during the removal; going back to First shows that its logo can still be
    // loaded.
    model->clinics().setActiveClinic(first);
    EXPECT_TRUE(model->clinics().clinicLogo());
}

} // namespace
} // namespace calipra::testing

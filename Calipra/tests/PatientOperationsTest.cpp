/*
 * Adds, edits, trashes, multi-selects and groups patients through an AppModel on a temporary
 * library. The tests act through the model's controllers and then check the model's lists and
 * selection, and often the rows that a second LibraryStore reads from the same database, so a
 * change that stays in memory fails there. What a command-click or shift-click does depends on the
 * clicks before it, so the order of calls in the selection tests matters.
 */
#include "Calipra/tests/ModelFixture.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTimeZone>

namespace calipra::testing {
namespace {

using PatientOperations = ModelTest;

// Five listed patients A to E, A selected, nothing multi-selected.
class PatientSelection : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        for (const char* code : {"A", "B", "C", "D", "E"})
            m_ids.append(addPatient(*m_model, code));
        // Each add selects its patient, which leaves E on show after the loop; the click moves
        // that to A, and the clear makes sure the multi-selection starts empty.
        m_model->patients().clickPatient(m_ids[0]);
        m_model->patients().clearPatientSelection();
        ASSERT_EQ(m_model->patients().listed().size(), 5);
    }

    [[nodiscard]] QSet<QUuid> idsAt(std::initializer_list<int> positions) const
    {
        QSet<QUuid> ids;
        for (const int position : positions)
            ids.insert(m_ids[position]);
        return ids;
    }

    std::unique_ptr<AppModel> m_model;
    QList<QUuid> m_ids;
};

TEST_F(PatientOperations, EmptyCodesCountThePatientsOfTheActiveClinic)
{
    const auto model = startModel();
    addPatient(*model, "");
    addPatient(*model, "");
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"CASE-1", "CASE-2"}));

    // Adding a clinic also makes it the active one: the next patient is listed there alone and
    // numbered CASE-1 again, although the library then holds three.
    ASSERT_TRUE(model->clinics().addClinic("Second"));
    addPatient(*model, "");
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"CASE-1"}));
    EXPECT_EQ(openStore().allPatients().size(), 3);
}

TEST_F(PatientOperations, AddingSelectsTheNewPatientWithItsSeriesAtTheCurrentStage)
{
    const auto model = startModel();
    addPatient(*model, "OLD");
    model->session().setStage(SeriesStage::t1());
    // The spies start after OLD is added and the stage is set, so they count the second add alone:
    // one signal for the list and one for the selection.
    QSignalSpy patientsChanged(&model->patients(), &PatientsController::listedChanged);
    QSignalSpy selectionChanged(&model->patients(), &PatientsController::selectedPatientIDChanged);

    const QUuid id = addPatient(*model, "NEW");

    EXPECT_EQ(patientsChanged.count(), 1);
    EXPECT_EQ(selectionChanged.count(), 1);
    const std::optional<Patient> patient = model->patients().selectedPatient();
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->code, "NEW");
    EXPECT_EQ(patient->clinicID, model->session().activeClinicID());
    EXPECT_FALSE(patient->displayName);
    ASSERT_TRUE(model->session().series());
    EXPECT_EQ(model->session().series()->patientID, id);
    EXPECT_EQ(model->session().series()->stage, SeriesStage::t1());
    // The series has its row in the database straight away, before it holds a photo.
    EXPECT_TRUE(seriesAt(openStore(), id, "T1"));
}

TEST_F(PatientOperations, CodesAreStoredAsTypedButEditsAreTrimmedAndChecked)
{
    const auto model = startModel();
    // Three spaces are not an empty code, so no CASE number is given and the spaces are stored.
    // The edit below trims the same text to nothing and is refused, leaving the stored row as it
    // was.
    const QUuid id = addPatient(*model, "   ");
    ASSERT_TRUE(model->patients().selectedPatient());
    EXPECT_EQ(model->patients().selectedPatient()->code, "   ");

    EXPECT_EQ(
        model->patients().updatePatient(*model->patients().selectedPatient(), "   ", "Name", "", std::nullopt).status(),
        Outcome::Status::refused);
    EXPECT_EQ(model->alert(), "Patient code can't be empty.");
    EXPECT_EQ(openStore().allPatients().first().code, "   ");

    // Clears the refusal's message, so the empty alert checked further down speaks for the second
    // edit alone.
    model->setAlert({});
    // The picker's date comes with the time of day it was picked; the day is what is kept.
    const QDateTime birth(QDate(2010, 3, 12), QTime(16, 53));
    EXPECT_TRUE(model->patients().updatePatient(id, "\n CASE-9\t", "  \n", " keep  spaces ", birth));
    const Patient stored = openStore().allPatients().first();
    EXPECT_TRUE(model->alert().isEmpty());
    EXPECT_EQ(stored.code, "CASE-9");
    EXPECT_FALSE(stored.displayName) << "a blank name is stored as none";
    EXPECT_EQ(stored.notes, " keep  spaces ");
    ASSERT_TRUE(stored.dateOfBirth);
    // The expected value is midnight UTC of the picked calendar day, 1268352000 for 12 March 2010.
    // Converting the local 16:53 to UTC and cutting off the time could land on a neighbouring day
    // in some time zones.
    EXPECT_DOUBLE_EQ(stored.dateOfBirth->secondsSince1970,
                     QDateTime(QDate(2010, 3, 12), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch());
    EXPECT_EQ(model->patients().selectedPatient(), stored);

    // A missing birth date in an edit removes the stored one; it does not mean "leave unchanged".
    EXPECT_TRUE(model->patients().updatePatient(stored, "CASE-9", " Ann ", "", std::nullopt));
    EXPECT_EQ(openStore().allPatients().first().displayName, "Ann");
    EXPECT_FALSE(openStore().allPatients().first().dateOfBirth);
}

TEST_F(PatientOperations, TrashingTheSelectedPatientSelectsTheFirstListedOne)
{
    const auto model = startModel();
    const QUuid first = addPatient(*model, "FIRST");
    // SECOND is on show because it was added last, so trashing it forces a new selection.
    const QUuid second = addPatient(*model, "SECOND");

    EXPECT_TRUE(model->patients().deletePatient(second));

    EXPECT_EQ(model->session().selectedPatientID(), first);
    EXPECT_EQ(codes(model->trash().trashedPatients()), QStringList({"SECOND"}));
    EXPECT_EQ(model->trash().count(), 1);
    ASSERT_TRUE(openStore().trashedPatients().first().deletedAt);
}

TEST_F(PatientOperations, TrashingTheMultiSelectionClearsBothSelections)
{
    const auto model = startModel();
    const QUuid a = addPatient(*model, "A");
    const QUuid b = addPatient(*model, "B");
    addPatient(*model, "C");
    model->patients().clickPatient(a);
    // The click put A on show and this adds B to it, making the multi-selection A and B. Both go
    // to the trash, the patient on show among them, so C has to take its place.
    model->patients().commandClickPatient(b);

    EXPECT_TRUE(model->patients().deleteSelectedPatients());

    EXPECT_TRUE(model->patients().selectedPatientIDs().isEmpty());
    EXPECT_EQ(codes(model->patients().listed()), QStringList({"C"}));
    EXPECT_EQ(model->patients().selectedPatient()->code, "C");
    EXPECT_EQ(model->trash().count(), 2);
}

TEST_F(PatientSelection, CommandClickStartsTheMultiSelectionFromTheSelectedPatient)
{
    m_model->patients().commandClickPatient(m_ids[1]);
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1}));
    // A second command-click takes B out again, while A stays multi-selected.
    m_model->patients().commandClickPatient(m_ids[1]);
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0}));
    EXPECT_EQ(m_model->session().selectedPatientID(), m_ids[0]) << "the patient on show stays";
}

TEST_F(PatientSelection, ShiftClickAddsTheVisibleRangeFromTheAnchor)
{
    const QList<QUuid> visible{m_ids[4], m_ids[0], m_ids[1], m_ids[2], m_ids[3]};
    m_model->patients().commandClickPatient(m_ids[4]);
    // The first command-click gave A and E. This plain click must empty that set: the next
    // command-click then starts from B and adds E, whereas with E still in the set it would have
    // removed it.
    m_model->patients().clickPatient(m_ids[1]);
    m_model->patients().commandClickPatient(m_ids[4]);
    ASSERT_EQ(m_model->patients().selectedPatientIDs(), idsAt({1, 4}));

    // The anchor is E, the last command-click; the range runs up the visible list to A.
    m_model->patients().shiftClickPatient(m_ids[0], visible);
    // E is at position 0 of the visible list and A at 1, so the range is E and A; B was selected
    // before and stays.
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1, 4}));
    // D is at position 4, so the range from E covers the whole visible list and adds C and D.
    m_model->patients().shiftClickPatient(m_ids[3], visible);
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1, 2, 3, 4})) << "a union; the anchor stays at E";
}

TEST_F(PatientSelection, ShiftClickFromTheSelectedPatientCoversPositionsTwoToSix)
{
    const QUuid hidden = addPatient(*m_model, "HIDDEN");
    m_model->patients().clickPatient(m_ids[0]);
    // The new patient comes first, so A to E fill the second to sixth places. With no
    // command-click before it, the range starts at A, the patient on show, and leaves HIDDEN out.
    const QList<QUuid> visible{hidden, m_ids[0], m_ids[1], m_ids[2], m_ids[3], m_ids[4]};

    m_model->patients().shiftClickPatient(m_ids[4], visible);
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1, 2, 3, 4}));

    // A patient outside the visible order toggles as with the command key.
    m_model->patients().shiftClickPatient(m_ids[2], {m_ids[0]});
    // C is not in the order passed in, so there is no range to take; it was selected, and the
    // toggle removes it.
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1, 3, 4}));
}

TEST_F(PatientSelection, SelectAllAndClearKeepThePatientOnShow)
{
    m_model->patients().clickPatient(m_ids[2]);
    m_model->patients().selectAllPatients();
    EXPECT_EQ(m_model->patients().selectedPatientIDs(), idsAt({0, 1, 2, 3, 4}));
    m_model->patients().clearPatientSelection();
    EXPECT_TRUE(m_model->patients().selectedPatientIDs().isEmpty());
    EXPECT_EQ(m_model->session().selectedPatientID(), m_ids[2]);
}

TEST_F(PatientSelection, GroupNamesLoseSpacesAndTabsButKeepLineBreaks)
{
    // Fills the multi-selection so that the check after the assignments can see it emptied,
    // although each call names its own patients.
    m_model->patients().selectAllPatients();
    EXPECT_TRUE(m_model->patients().assignGroup(" \tortho ", {m_ids[0], m_ids[1]}));
    EXPECT_TRUE(m_model->patients().assignGroup("Retention\n", {m_ids[2]}));
    EXPECT_TRUE(m_model->patients().assignGroup("Ortho", {m_ids[3]}));
    // An id that belongs to no patient doesn't make the call fail; E still gets the group.
    EXPECT_TRUE(m_model->patients().assignGroup("bruxism", {m_ids[4], QUuid::createUuid()}));

    EXPECT_TRUE(m_model->patients().selectedPatientIDs().isEmpty());
    const QList<Patient> patients = openStore().allPatients();
    EXPECT_EQ(patients[0].group, "ortho");
    EXPECT_EQ(patients[2].group, "Retention\n");
    const QStringList groups = m_model->patients().groupsList();
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups.first(), "bruxism");
    // Sorting ignores case, or Ortho and Retention would come before bruxism. The two spellings of
    // ortho remain separate groups, and the set lets them stand in either order.
    EXPECT_EQ(QSet<QString>({groups[1], groups[2]}), QSet<QString>({"ortho", "Ortho"}));
    EXPECT_EQ(groups.last(), "Retention\n");

    // E was the only patient in bruxism, so the name vanishes from the list with its last member.
    EXPECT_TRUE(m_model->patients().assignGroup("  ", {m_ids[4]}));
    EXPECT_FALSE(m_model->patients().groupsList().contains("bruxism")) << "an empty name leaves the group";
}

} // namespace
} // namespace calipra::testing

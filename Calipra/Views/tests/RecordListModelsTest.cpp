/*
 * Changes clinic, patient and photo data through the application model and checks which signals
 * the three list models emit. A view keeps its place when single rows are inserted, removed or
 * changed, but not on a reset, so the tests count each kind of signal. Each fixture starts a
 * model, connects a list to it and lets a QAbstractItemModelTester watch the list. Spies are
 * attached after the set-up, so that they see just the change under test.
 */
#include "Calipra/App/values/RecordValues.h"
#include "Calipra/Views/lists/ClinicListModel.h"
#include "Calipra/Views/lists/TrashListModel.h"
#include "Calipra/Views/lists/UnsortedPhotoListModel.h"
#include "Calipra/Views/tests/ListModelSignals.h"
#include "Calipra/tests/ModelFixture.h"
#include "CalipraKit/Records/Uuid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

// The values of one role, row by row.
QStringList column(const QAbstractItemModel& rows, int role)
{
    // Values are read as text through data(), as a view would read them, so one comparison covers
    // both content and order.
    QStringList values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values.append(rows.index(row, 0).data(role).toString());
    return values;
}

// Counts the ways a list model can announce a change, to tell a row's signal from a reset.
struct ListSignals {
    // The spies count from construction on; create this after the rows are in their starting
    // state.
    explicit ListSignals(QAbstractItemModel* rows)
        : inserted(rows, &QAbstractItemModel::rowsInserted)
        , removed(rows, &QAbstractItemModel::rowsRemoved)
        , changed(rows, &QAbstractItemModel::dataChanged)
        , reset(rows, &QAbstractItemModel::modelReset)
    {
    }

    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy changed;
    QSignalSpy reset;
};

class TrashListModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        for (const char* code : {"A", "B", "C"}) {
            const QUuid id = addPatient(*m_model, QString::fromLatin1(code));
            m_ids.append(id);
            // Deleting moves the patient to the trash. This happens before the list gets its
            // model, so setModel() has to read what is already there.
            ASSERT_TRUE(m_model->patients().deletePatient(id));
        }
        m_rows.setModel(m_model.get());
    }

    // Declared before the list, so it is destroyed after it.
    std::unique_ptr<AppModel> m_model;
    QList<QUuid> m_ids;
    TrashListModel m_rows;
    // Checks the list's consistency on each signal and ends the program on a violation. It needs
    // the list to exist already, hence its place after it.
    QAbstractItemModelTester m_tester{&m_rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TrashListModelTest, RestoringAPatientRemovesItsRowAlone)
{
    ASSERT_EQ(column(m_rows, TrashListModel::TitleRole), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(m_rows.count(), 3);
    ListSignals spies(&m_rows);
    QSignalSpy countChanged(&m_rows, &KeyedListModel::countChanged);

    EXPECT_TRUE(m_model->trash().restorePatient(m_ids.at(1)));

    EXPECT_EQ(column(m_rows, TrashListModel::TitleRole), (QStringList{"A", "C"}));
    ASSERT_EQ(spies.removed.count(), 1);
    // Arguments 1 and 2 of rowsRemoved are the first and last row; both are 1, the row of B.
    EXPECT_EQ(spies.removed.first().at(1).toInt(), 1);
    EXPECT_EQ(spies.removed.first().at(2).toInt(), 1);
    // One sum of zero rules out three kinds of signal, among them a reset hiding behind a correct
    // end state.
    EXPECT_EQ(spies.inserted.count() + spies.changed.count() + spies.reset.count(), 0);
    EXPECT_EQ(countChanged.count(), 1);
    EXPECT_EQ(column(m_rows, TrashListModel::PatientIDRole),
              (QStringList{uuidText(m_ids.at(0)), uuidText(m_ids.at(2))}));
}

class ClinicListModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        // Without an active clinic this is a null id, and switching back to it later would fail
        // the test.
        m_first = m_model->session().activeClinicID().value_or(QUuid());
        m_rows.setModel(m_model.get());
    }

    [[nodiscard]] QList<bool> active() const
    {
        QList<bool> flags;
        for (int row = 0; row < m_rows.rowCount(); ++row)
            flags.append(m_rows.index(row).data(ClinicListModel::ActiveRole).toBool());
        return flags;
    }

    std::unique_ptr<AppModel> m_model;
    QUuid m_first;
    ClinicListModel m_rows;
    QAbstractItemModelTester m_tester{&m_rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ClinicListModelTest, AddingSwitchingAndRenamingSignalTheRowsConcerned)
{
    // A newly started model already has one clinic, which is the active one.
    ASSERT_EQ(column(m_rows, ClinicListModel::NameRole), QStringList{"My clinic"});
    ListSignals spies(&m_rows);

    EXPECT_TRUE(m_model->clinics().addClinic("South"));
    EXPECT_EQ(column(m_rows, ClinicListModel::NameRole), (QStringList{"My clinic", "South"}));
    EXPECT_EQ(spies.inserted.count(), 1);
    // Adding a clinic also makes it the active one, so the flag moves from row 0 to row 1.
    EXPECT_EQ(active(), (QList<bool>{false, true}));

    // Drops the signals of the step before, so that the next check sees the switch alone.
    spies.changed.clear();
    m_model->clinics().setActiveClinic(m_first);
    EXPECT_EQ(active(), (QList<bool>{true, false}));
    // Each pair is the first and last row of one signal. The row losing the flag comes first, then
    // the row gaining it, and the order is part of the check.
    EXPECT_EQ(changedRows(spies.changed), (QList<QPair<int, int>>{{1, 1}, {0, 0}}));

    spies.changed.clear();
    EXPECT_TRUE(m_model->clinics().renameActiveClinic("North"));
    EXPECT_EQ(column(m_rows, ClinicListModel::NameRole), (QStringList{"North", "South"}));
    // The first clinic is active again, so the rename concerns row 0 and leaves "South" silent.
    EXPECT_EQ(changedRows(spies.changed), (QList<QPair<int, int>>{{0, 0}}));
    EXPECT_EQ(spies.reset.count() + spies.removed.count(), 0);
}

// GIVEN the series on screen with photos in frontalRest and frontalSmiling.
class UnsortedPhotoListModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        const QUuid patientID = addPatient(*m_model, "CASE-1");
        // The series is stored before the stage is set, so that the session finds it when it loads
        // T1.
        m_stored = storeSeriesWithFiles(patientID, "T1", {ABOSlot::frontalRest, ABOSlot::frontalSmiling});
        m_model->session().setStage(SeriesStage::t1());
        // Stops here if the session shows another series; the ids taken from m_stored would then
        // mean nothing to it.
        ASSERT_EQ(m_model->session().series(), m_stored);
        m_rows.setModel(m_model.get());
    }

    std::unique_ptr<AppModel> m_model;
    Series m_stored;
    UnsortedPhotoListModel m_rows;
    QAbstractItemModelTester m_tester{&m_rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(UnsortedPhotoListModelTest, APhotoPushedOutOfItsSlotGetsARowAndLeavesWithIt)
{
    EXPECT_EQ(m_rows.count(), 0);
    // m_stored keeps the state before the move, so both photos can still be looked up by their old
    // slots.
    const PhotoRecord pushedOut = *m_stored.photo(ABOSlot::frontalRest);
    const PhotoRecord moved = *m_stored.photo(ABOSlot::frontalSmiling);
    ListSignals spies(&m_rows);

    // The photo moves from frontalSmiling into the occupied frontalRest. Its former occupant is
    // not lost but becomes the one unsorted row.
    EXPECT_TRUE(m_model->photos().assignUnsorted(moved.id, ABOSlot::frontalRest));
    EXPECT_EQ(column(m_rows, UnsortedPhotoListModel::PhotoIDRole), QStringList{uuidText(pushedOut.id)});
    EXPECT_EQ(PhotoValue::fromVariant(m_rows.index(0).data(UnsortedPhotoListModel::PhotoRole))->fileRef,
              pushedOut.fileRef);
    EXPECT_EQ(spies.inserted.count(), 1);

    // Removing the photo by its id takes the row away again, with a row signal and no reset.
    EXPECT_TRUE(m_model->photos().removePhoto(pushedOut.id));
    EXPECT_EQ(m_rows.count(), 0);
    EXPECT_EQ(spies.removed.count(), 1);
    EXPECT_EQ(spies.reset.count(), 0);
}

} // namespace
} // namespace calipra::testing

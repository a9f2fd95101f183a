/*
 * Checks the sidebar's row model on top of a working AppModel. Changes travel from the AppModel
 * through a SidebarListing to the PatientListModel, so the tests alter patients, selection, search
 * or collapsed groups and then read rows, roles and signals at the far end. The signals matter as
 * much as the rows: a view should be told of the rows that changed and not be reset. A model
 * tester watches the rows during every test.
 */
#include "Calipra/Views/sidebar/PatientListModel.h"
#include "Calipra/Views/tests/ListModelSignals.h"
#include "Calipra/tests/ModelFixture.h"
#include "CalipraKit/Records/Uuid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

// GIVEN a library of patients A to D, A and C in the group "Kids", shown through the sidebar's
// listing.
class PatientListModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        for (const char* code : {"A", "B", "C", "D"})
            m_ids.insert(QString::fromLatin1(code), addPatient(*m_model, QString::fromLatin1(code)));
        EXPECT_TRUE(m_model->patients().assignGroup(QStringLiteral("Kids"), {m_ids.value("A"), m_ids.value("C")}));
        m_listing.setModel(m_model.get());
        m_rows.setListing(&m_listing);
    }

    [[nodiscard]] QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < m_rows.rowCount(); ++row)
            result.append(m_rows.index(row).data(PatientListModel::TitleRole).toString());
        return result;
    }

    // Gives -1 for a code that is not shown. data() then reads an invalid index and gets an empty
    // QVariant, which looks like false, 0 or an empty text.
    [[nodiscard]] int rowOf(const QString& code) const { return static_cast<int>(titles().indexOf(code)); }

    [[nodiscard]] QVariant data(const QString& code, PatientListModel::Role role) const
    {
        return m_rows.index(rowOf(code)).data(role);
    }

    // The order of these members matters: they are destroyed from last to first, so the tester
    // goes before the rows it watches, the rows before their listing, and the listing before the
    // model it points to.
    std::unique_ptr<AppModel> m_model;
    QHash<QString, QUuid> m_ids;
    SidebarListing m_listing;
    PatientListModel m_rows;
    // Fatal mode aborts the run as soon as the rows and their signals disagree.
    QAbstractItemModelTester m_tester{&m_rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(PatientListModelTest, RowsFollowTheGroupsAndTheSearch)
{
    // Kids comes before the patients without a group, so C stands ahead of B although it was added
    // later.
    EXPECT_EQ(titles(), (QStringList{"A", "C", "B", "D"}));
    EXPECT_EQ(data("C", PatientListModel::GroupRole).toString(), "Kids");
    EXPECT_EQ(data("D", PatientListModel::GroupRole).toString(), "");

    m_listing.setSearch(QStringLiteral("c"));
    EXPECT_EQ(titles(), (QStringList{"C"}));
    m_listing.setSearch(QString());
    EXPECT_EQ(titles(), (QStringList{"A", "C", "B", "D"}));

    const QVariantMap kids = m_rows.groupCounts().value("Kids").toMap();
    EXPECT_EQ(kids.value("count").toInt(), 2);
    EXPECT_EQ(kids.value("completeCount").toInt(), 0);
}

TEST_F(PatientListModelTest, CollapsingAGroupRemovesItsRowsButOneHiddenWithoutAReset)
{
    QSignalSpy reset(&m_rows, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&m_rows, &QAbstractItemModel::rowsRemoved);

    // A stays at row 0 as the group's hidden row, and only C's row goes.
    m_rows.setCollapsedGroups({QStringLiteral("Kids")});
    EXPECT_EQ(titles(), (QStringList{"A", "B", "D"}));
    EXPECT_TRUE(data("A", PatientListModel::HiddenRole).toBool());
    EXPECT_FALSE(data("B", PatientListModel::HiddenRole).toBool());
    // The count is of the group's patients, not of the rows left on show, so it stays at 2.
    EXPECT_EQ(m_rows.groupCounts().value("Kids").toMap().value("count").toInt(), 2);
    ASSERT_EQ(removed.count(), 1);
    // Argument 0 of rowsRemoved is the parent, 1 and 2 are the first and last row. C alone was at
    // row 1.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);

    m_rows.setCollapsedGroups({});
    EXPECT_EQ(titles(), (QStringList{"A", "C", "B", "D"}));
    EXPECT_FALSE(data("A", PatientListModel::HiddenRole).toBool());
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(PatientListModelTest, ASelectionChangeSignalsOnlyTheRowsItChanges)
{
    // Selected before the spy exists, so the spy sees only the step from B to D: one signal for
    // the row that loses the selection and one for the row that gains it.
    m_model->patients().clickPatient(m_ids.value("B"));
    QSignalSpy changed(&m_rows, &QAbstractItemModel::dataChanged);

    m_model->patients().clickPatient(m_ids.value("D"));
    EXPECT_EQ(changedRows(changed).size(), 2);
    EXPECT_TRUE(data("D", PatientListModel::CurrentRole).toBool());
    EXPECT_FALSE(data("B", PatientListModel::CurrentRole).toBool());

    changed.clear();
    // The current row stops being current as the multi-selection starts.
    m_model->patients().commandClickPatient(m_ids.value("A"));
    EXPECT_TRUE(data("A", PatientListModel::MultiRole).toBool());
    EXPECT_TRUE(data("D", PatientListModel::MultiRole).toBool());
    EXPECT_FALSE(data("D", PatientListModel::CurrentRole).toBool());
    EXPECT_FALSE(data("B", PatientListModel::MultiRole).toBool());
    QList<int> rows;
    for (const auto& [first, last] : changedRows(changed)) {
        EXPECT_EQ(first, last);
        rows.append(first);
    }
    // The order of the signals is left open, so the rows are sorted before they are compared: 0
    // for A and 3 for D.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{rowOf("A"), rowOf("D")}));
}

// The keyboard works from the row of the selected patient: the view is told each time that row
// moves, by a selection, a search or a collapsed group.
TEST_F(PatientListModelTest, TheCurrentRowAndTheKeysFollowTheSelectionTheSearchAndCollapsedGroups)
{
    QSignalSpy moved(&m_rows, &PatientListModel::currentRowChanged);
    m_model->patients().clickPatient(m_ids.value("B"));
    EXPECT_EQ(m_rows.currentRow(), rowOf("B"));
    EXPECT_GE(moved.count(), 1);
    // The rows are A, C, B, D, so B has D below it and C above it.
    EXPECT_EQ(m_rows.patientAfter(1), uuidText(m_ids.value("D")));
    EXPECT_EQ(m_rows.patientAfter(-1), uuidText(m_ids.value("C")));
    EXPECT_EQ(m_rows.patientStartingWith(QStringLiteral("a")), uuidText(m_ids.value("A")));

    moved.clear();
    m_rows.setCollapsedGroups({QStringLiteral("Kids")});
    // The selected patient is the same, but its row moves from 2 to 1 because C's row above it is
    // gone.
    EXPECT_EQ(m_rows.currentRow(), rowOf("B"));
    EXPECT_GE(moved.count(), 1);
    // A and C are out of reach while their group is collapsed.
    EXPECT_EQ(m_rows.patientAfter(-1), uuidText(m_ids.value("B")));
    EXPECT_EQ(m_rows.patientStartingWith(QStringLiteral("a")), QString());

    moved.clear();
    m_listing.setSearch(QStringLiteral("d"));
    // B is still selected in the model, but the search for "d" leaves it without a row.
    EXPECT_EQ(m_rows.currentRow(), -1);
    EXPECT_GE(moved.count(), 1);
    // From a patient not listed, Down starts at the top.
    EXPECT_EQ(m_rows.patientAfter(1), uuidText(m_ids.value("D")));
}

TEST_F(PatientListModelTest, AProgressChangeOfOnePatientSignalsItsRowAlone)
{
    storeSeriesWithFiles(m_ids.value("B"), "T1", ABOSlots::photoSlots());
    // The fixture stored the files, so the progress is computed again before the roles are read.
    m_model->patients().recomputeProgress();
    EXPECT_EQ(data("B", PatientListModel::FilledRole).toInt(), 10);
    EXPECT_TRUE(data("B", PatientListModel::CompleteRole).toBool());
    // Patients without a group are counted under the empty name.
    EXPECT_EQ(m_rows.groupCounts().value("").toMap().value("completeCount").toInt(), 1);

    m_model->patients().clickPatient(m_ids.value("B"));
    m_model->session().setStage(SeriesStage::t1());
    m_model->session().reloadSeries();
    // The spies come after the patient and the stage are chosen, so that only the removal's
    // signals are counted.
    QSignalSpy changed(&m_rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&m_rows, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(m_model->photos().removePhoto(rawValue(ABOSlot::profileLeft)));

    EXPECT_EQ(data("B", PatientListModel::FilledRole).toInt(), 9);
    EXPECT_FALSE(data("B", PatientListModel::CompleteRole).toBool());
    // One signal, for B's row alone, as its count goes from 10 to 9 and it stops being complete.
    EXPECT_EQ(changedRows(changed), (QList<QPair<int, int>>{{rowOf("B"), rowOf("B")}}));
    EXPECT_EQ(reset.count(), 0);
}

} // namespace
} // namespace calipra::testing

/*
 * Checks the rows of the slot list and which of them signal when a stage, a photo or a ratio
 * changes. The fixture connects the list before any series exists, so its rows have to follow the
 * session. Helpers find a row by its slot, and the spies compare the changed rows with the slots
 * concerned. The region tests at the end use a list without a model, because its rows depend on
 * the slot catalogue alone.
 */
#include "Calipra/Views/lists/SlotListModel.h"
#include "Calipra/App/values/RecordValues.h"
#include "Calipra/Views/tests/ListModelSignals.h"
#include "Calipra/tests/ModelFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>

namespace calipra::testing {
namespace {

// GIVEN a patient whose series at T1, on screen, holds photos in profileLeft, buccalRight and ceph,
// listed by the twelve rows of the sheet.
class SlotListModelTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        // Connected while there is no patient yet; the photos stored below reach the rows through
        // signals.
        m_rows.setModel(m_model.get());
        const QUuid patientID = addPatient(*m_model, "CASE-1");
        m_stored = storeSeriesWithFiles(patientID, "T1", {ABOSlot::profileLeft, ABOSlot::buccalRight, ABOSlot::ceph});
        m_model->session().setStage(SeriesStage::t1());
        // Guards the set-up: with another series on show the tests would compare against the wrong
        // photos.
        ASSERT_EQ(m_model->session().series(), m_stored);
    }

    // Right for a list without a region, where row and catalogue position are the same. With a
    // region set the rows would shift.
    [[nodiscard]] static int rowOf(ABOSlot slot) { return static_cast<int>(ABOSlots::allCases().indexOf(slot)); }

    [[nodiscard]] QVariant data(ABOSlot slot, SlotListModel::Role role) const
    {
        return m_rows.index(rowOf(slot)).data(role);
    }

    std::unique_ptr<AppModel> m_model;
    Series m_stored;
    SlotListModel m_rows;
    // Placed after the list it watches, so it is built later and destroyed earlier.
    QAbstractItemModelTester m_tester{&m_rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SlotListModelTest, RowsHoldTheSlotsAndThePhotosOfTheSeriesOnShow)
{
    ASSERT_EQ(m_rows.rowCount(), 12);
    EXPECT_EQ(data(ABOSlot::ceph, SlotListModel::SlotRole).toString(), "ceph");
    EXPECT_TRUE(data(ABOSlot::profileLeft, SlotListModel::ExtraoralRole).toBool());
    EXPECT_FALSE(data(ABOSlot::buccalRight, SlotListModel::ExtraoralRole).toBool());
    EXPECT_EQ(PhotoValue::fromVariant(data(ABOSlot::ceph, SlotListModel::RecordRole)), m_stored.photo(ABOSlot::ceph));
    // An empty slot keeps its row and gives a null record.
    EXPECT_TRUE(data(ABOSlot::panoramic, SlotListModel::RecordRole).isNull());
}

TEST_F(SlotListModelTest, ANewStageSignalsOnlyTheRowsWhosePhotoDiffers)
{
    QSignalSpy changed(&m_rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&m_rows, &QAbstractItemModel::modelReset);

    // No series is stored at T2, so the three filled slots become empty. The other nine were empty
    // before and must stay silent.
    m_model->session().setStage(SeriesStage::t2());

    // One signal for each row, in catalogue order. A single range from the first to the last would
    // also redraw the unchanged rows between them.
    EXPECT_EQ(changedRows(changed), (QList<QPair<int, int>>{{rowOf(ABOSlot::profileLeft), rowOf(ABOSlot::profileLeft)},
                                                            {rowOf(ABOSlot::buccalRight), rowOf(ABOSlot::buccalRight)},
                                                            {rowOf(ABOSlot::ceph), rowOf(ABOSlot::ceph)}}));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(data(ABOSlot::ceph, SlotListModel::RecordRole).isNull());
}

struct SlotChange {
    const char* description;
    // Gets the model as an argument, because the cases are created before any fixture exists.
    std::function<Outcome(AppModel&)> change;

    // Lets GoogleTest name the case in its messages in place of the raw bytes of the struct.
    friend void PrintTo(const SlotChange& testCase, std::ostream* stream) { *stream << testCase.description; }
};

// Takes over the fixture with its photos and adds the parameter, so each change starts from a
// fresh model.
class OneSlotChange : public SlotListModelTest, public ::testing::WithParamInterface<SlotChange> { };

TEST_P(OneSlotChange, SignalsThatSlotsRowAlone)
{
    // Attached after SetUp(), so the signals from loading the series are not counted.
    QSignalSpy changed(&m_rows, &QAbstractItemModel::dataChanged);

    // A refused change would emit nothing, so success is checked before the signals.
    EXPECT_TRUE(GetParam().change(*m_model));

    const int row = rowOf(ABOSlot::buccalRight);
    ASSERT_EQ(changedRows(changed), (QList<QPair<int, int>>{{row, row}}));
    // Argument 2 lists the changed roles. Naming the record alone spares a view from reading the
    // slot and ratio again.
    EXPECT_EQ(changed.first().at(2).value<QList<int>>(), QList<int>{SlotListModel::RecordRole});
}

INSTANTIATE_TEST_SUITE_P(
    SlotListModelTest, OneSlotChange,
    ::testing::Values(SlotChange{"crop",
                                 [](AppModel& model) {
                                     return model.photos().setCrop(ABOSlot::buccalRight, CropRect{0.1, 0.1, 0.5, 0.5});
                                 }},
                      SlotChange{"annotations",
                                 [](AppModel& model) {
                                     return model.photos().setAnnotations(
                                         ABOSlot::buccalRight,
                                         {AnnotationStroke{"#FF0000", 0.01, {{0.1, 0.1}, {0.2, 0.2}}}});
                                 }},
                      SlotChange{"removal",
                                 [](AppModel& model) { return model.photos().removePhoto(ABOSlot::buccalRight); }}),
    ByDescription());

TEST_F(SlotListModelTest, RatiosFollowThePreferencesOfTheirRegionOnly)
{
    QSignalSpy changed(&m_rows, &QAbstractItemModel::dataChanged);
    const double panoramic = data(ABOSlot::panoramic, SlotListModel::RatioRole).toDouble();

    m_model->settings().setExtraoralRatio(1.25);
    // One signal for each of the four extraoral rows.
    EXPECT_EQ(changed.count(), 4);
    m_model->settings().setIntraoralRatio(1.5);
    // The count goes on from 4: six intraoral rows make 10. The two radiographs add nothing in
    // either step.
    EXPECT_EQ(changed.count(), 10);

    EXPECT_DOUBLE_EQ(data(ABOSlot::profileLeft, SlotListModel::RatioRole).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(data(ABOSlot::occlusalLower, SlotListModel::RatioRole).toDouble(), 1.5);
    // Compared with the value read at the start, since neither preference may reach a radiograph.
    EXPECT_DOUBLE_EQ(data(ABOSlot::panoramic, SlotListModel::RatioRole).toDouble(), panoramic);
}

struct RegionRows {
    const char* description;
    const char* region;
    // The expected names in row order; the comparison fails on a wrong order as well as on a
    // missing slot.
    QStringList slotNames;

    friend void PrintTo(const RegionRows& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class SlotListRegion : public ::testing::TestWithParam<RegionRows> { };

TEST_P(SlotListRegion, ListsTheSlotsOfTheRegionInCatalogueOrder)
{
    // No model is set, so this also shows that the rows exist without a series.
    SlotListModel rows;
    rows.setRegion(QString::fromLatin1(GetParam().region));
    QStringList slotNames;
    for (int row = 0; row < rows.rowCount(); ++row)
        slotNames.append(rows.index(row).data(SlotListModel::SlotRole).toString());
    // Comparing whole lists also catches rows of another region that were let through.
    EXPECT_EQ(slotNames, GetParam().slotNames);
}

INSTANTIATE_TEST_SUITE_P(SlotListModelTest, SlotListRegion,
                         ::testing::Values(RegionRows{"extraoral",
                                                      "extraoral",
                                                      {"frontalRest", "frontalSmiling", "profileRight", "profileLeft"}},
                                           RegionRows{"radiograph", "radiograph", {"panoramic", "ceph"}},
                                           RegionRows{"every",
                                                      "",
                                                      {"frontalRest", "frontalSmiling", "profileRight", "profileLeft",
                                                       "intraoralFrontal", "intraoralOpenBite", "buccalRight",
                                                       "buccalLeft", "occlusalUpper", "occlusalLower", "panoramic",
                                                       "ceph"}}),
                         ByDescription());

} // namespace
} // namespace calipra::testing

#include "Calipra/Views/CompareGrid.h"
#include "ComparisonTestSupport.h"

#include <QSignalSpy>

namespace calipra::testing {
namespace {

const QRgb kRed = qRgb(220, 30, 30);
const QRgb kBlue = qRgb(30, 40, 220);

using CompareGridTest = ComparisonModelTest;

QString label(const CompareGrid& grid, int row, int column)
{
    return grid.data(grid.index(row, column), CompareGrid::LabelRole).toString();
}

QImage thumbnail(const CompareGrid& grid, int row, int column)
{
    return grid.data(grid.index(row, column), CompareGrid::ThumbnailRole).value<QImage>();
}

int rowOf(ABOSlot slot)
{
    return static_cast<int>(ABOSlots::allCases().indexOf(slot)) + 1;
}

TEST_F(CompareGridTest, OneRowPerSlotAndOneColumnPerSeries)
{
    // GIVEN photos at T0 and T10, and a T2 series
    storePhotos("T0", { { ABOSlot::frontalRest, kRed } });
    storePhotos("T10", { { ABOSlot::ceph, kBlue } });
    storePhotos("T2", {});
    CompareGrid grid;
    grid.setModel(m_model.get());
    // THEN the columns follow the model's series order and every slot has a row, radiographs too
    EXPECT_EQ(grid.stages(), (QStringList { "T0", "T10", "T2" }));
    EXPECT_EQ(grid.stageChoices(), (QStringList { "T0", "T1", "T2", "T10" }));
    ASSERT_EQ(grid.columnCount(), 4);
    ASSERT_EQ(grid.rowCount(), 13);
    EXPECT_EQ(label(grid, 0, 0), QString());
    EXPECT_EQ(label(grid, 0, 2), QStringLiteral("T10"));
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(label(grid, row, 0), localizedName(ABOSlots::allCases().at(row - 1)));
    EXPECT_EQ(label(grid, rowOf(ABOSlot::ceph), 2), QString());
}

TEST_F(CompareGridTest, ThumbnailsArriveInTheirCellsAndEmptyCellsStayEmpty)
{
    // GIVEN a large photo at T0 and another at T1
    storePhotos("T0", { { ABOSlot::buccalLeft, kRed } }, QSize(1200, 800));
    storePhotos("T1", { { ABOSlot::panoramic, kBlue } });
    CompareGrid grid;
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    grid.setModel(m_model.get());
    // WHEN the background thumbnails are done
    const int buccal = rowOf(ABOSlot::buccalLeft);
    const int panoramic = rowOf(ABOSlot::panoramic);
    ASSERT_TRUE(waitUntil(
        [&] { return !thumbnail(grid, buccal, 1).isNull() && !thumbnail(grid, panoramic, 2).isNull(); }));
    // THEN each shows in its own cell, no larger than 400 pixels, and the other cells have none
    const QImage buccalThumbnail = thumbnail(grid, buccal, 1);
    EXPECT_LE(std::max(buccalThumbnail.width(), buccalThumbnail.height()), CompareGrid::kThumbnailPixels);
    EXPECT_EQ(centreColour(buccalThumbnail), kRed);
    EXPECT_EQ(centreColour(thumbnail(grid, panoramic, 2)), kBlue);
    EXPECT_TRUE(grid.data(grid.index(buccal, 1), CompareGrid::HasThumbnailRole).toBool());
    EXPECT_FALSE(grid.data(grid.index(buccal, 2), CompareGrid::HasThumbnailRole).toBool());
    EXPECT_FALSE(grid.data(grid.index(panoramic, 1), CompareGrid::HasThumbnailRole).toBool());
    EXPECT_EQ(changed.count(), 2);

    // AND a grid opened later takes them from the cache at once
    CompareGrid reopened;
    reopened.setModel(m_model.get());
    EXPECT_EQ(centreColour(thumbnail(reopened, buccal, 1)), kRed);
}

TEST_F(CompareGridTest, WithoutASelectedPatientThereAreNoStageColumns)
{
    m_model->setSelectedPatientID(std::nullopt);
    CompareGrid grid;
    grid.setModel(m_model.get());
    EXPECT_TRUE(grid.stages().isEmpty());
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.stageChoices(), (QStringList { "T0", "T1", "T2" }));
}

} // namespace
} // namespace calipra::testing

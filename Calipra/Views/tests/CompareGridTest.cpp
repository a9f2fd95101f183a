#include "Calipra/Views/compare/CompareGrid.h"
#include "ComparisonTestSupport.h"

#include "Calipra/App/values/RecordValues.h"

namespace calipra::testing {
namespace {

const QRgb kRed = qRgb(220, 30, 30);
const QRgb kBlue = qRgb(30, 40, 220);

using CompareGridTest = ComparisonModelTest;

QString header(const CompareGrid& grid, int section, Qt::Orientation orientation)
{
    return grid.headerData(section, orientation, Qt::DisplayRole).toString();
}

std::optional<PhotoRecord> photo(const CompareGrid& grid, int row, int column)
{
    const QVariant cell = grid.data(grid.index(row, column), CompareGrid::PhotoRole);
    return PhotoValue::fromVariant(cell);
}

int rowOf(ABOSlot slot)
{
    return static_cast<int>(ABOSlots::allCases().indexOf(slot));
}

TEST_F(CompareGridTest, EveryOfferedStageIsAColumnInStageOrderAndEverySlotARow)
{
    // GIVEN photos at T0 and T10 and an empty T2 series, but no T1 series
    storePhotos("T0", {{ABOSlot::frontalRest, kRed}});
    storePhotos("T10", {{ABOSlot::ceph, kBlue}});
    storePhotos("T2", {});
    CompareGrid grid;
    grid.setModel(m_model.get());
    // THEN every stage the patient is offered is a column, T1 and T2 too, in stage order: the
    // before/after pickers list the same stages
    EXPECT_EQ(grid.stages(), (QStringList{"T0", "T1", "T2", "T10"}));
    ASSERT_EQ(grid.columnCount(), 4);
    for (int column = 0; column < grid.columnCount(); ++column)
        EXPECT_EQ(header(grid, column, Qt::Horizontal), grid.stages().at(column));
    // AND every slot has a row, radiographs too, named in the row header
    ASSERT_EQ(grid.rowCount(), 12);
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(header(grid, row, Qt::Vertical), localizedName(ABOSlots::allCases().at(row)));
    // AND each photo sits under its own stage, the stage without a series holding none
    EXPECT_TRUE(photo(grid, rowOf(ABOSlot::frontalRest), 0));
    EXPECT_TRUE(photo(grid, rowOf(ABOSlot::ceph), 3));
    EXPECT_FALSE(photo(grid, rowOf(ABOSlot::ceph), 2));
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_FALSE(photo(grid, row, 1)) << "row " << row;
    EXPECT_TRUE(grid.hasPhotos());
}

TEST_F(CompareGridTest, CellsHoldTheirPhotosWhoseThumbnailsAreMadeInTheBackground)
{
    // GIVEN a large photo at T0 and another at T1
    storePhotos("T0", {{ABOSlot::buccalLeft, kRed}}, QSize(1200, 800));
    storePhotos("T1", {{ABOSlot::panoramic, kBlue}});
    CompareGrid grid;
    grid.setModel(m_model.get());
    // THEN each photo is in its own cell and the other cells are empty
    const int buccal = rowOf(ABOSlot::buccalLeft);
    const int panoramic = rowOf(ABOSlot::panoramic);
    const std::optional<PhotoRecord> early = photo(grid, buccal, 0);
    const std::optional<PhotoRecord> late = photo(grid, panoramic, 1);
    ASSERT_TRUE(early && late);
    EXPECT_EQ(early, seriesAt(openStore(), m_patientID, "T0")->photo(ABOSlot::buccalLeft));
    EXPECT_FALSE(photo(grid, buccal, 1));
    EXPECT_FALSE(photo(grid, panoramic, 0));
    EXPECT_FALSE(photo(grid, buccal, 2));
    // AND their thumbnails reach the model's cache, no larger than the grid asked
    ASSERT_TRUE(waitUntil([&] {
        return m_model->images().cachedThumbnail(*early, CompareGrid::kThumbnailPixels)
               && m_model->images().cachedThumbnail(*late, CompareGrid::kThumbnailPixels);
    }));
    const QImage thumbnail = *m_model->images().cachedThumbnail(*early, CompareGrid::kThumbnailPixels);
    EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), CompareGrid::kThumbnailPixels);
    EXPECT_EQ(centreColour(thumbnail), kRed);
}

TEST_F(CompareGridTest, WithoutASelectedPatientThereAreNoStageColumns)
{
    m_model->patients().setSelectedPatientID(std::nullopt);
    CompareGrid grid;
    grid.setModel(m_model.get());
    EXPECT_TRUE(grid.stages().isEmpty());
    EXPECT_EQ(grid.columnCount(), 0);
    EXPECT_FALSE(grid.hasPhotos());
}

TEST_F(CompareGridTest, OnlyEmptySeriesHaveNoPhotos)
{
    storePhotos("T1", {});
    CompareGrid grid;
    grid.setModel(m_model.get());
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_FALSE(grid.hasPhotos());
}

struct CellSizeCase {
    const char* name;
    double available;
    int stageCount;
    double expectedWidth;
};

class CompareCellSizeTest : public ::testing::TestWithParam<CellSizeCase> { };

TEST_P(CompareCellSizeTest, PhotoCellsShareTheWidthBetweenTheirLimits)
{
    const CellSizeCase& given = GetParam();
    const QSizeF size = CompareGrid::cellSizeFor(given.available, given.stageCount);
    EXPECT_DOUBLE_EQ(size.width(), given.expectedWidth);
    // The cells keep one shape however wide they are.
    EXPECT_DOUBLE_EQ(size.width() / size.height(), CompareGrid::kCellAspect);
}

// Slot names take 110 and each stage column 12 of spacing.
INSTANTIATE_TEST_SUITE_P(
    Widths, CompareCellSizeTest,
    ::testing::Values(CellSizeCase{"NarrowSheetKeepsTheSmallestCells", 500, 3, 150},
                      CellSizeCase{"WiderSheetShares", 110 + 3 * (12 + 250), 3, 250},
                      CellSizeCase{"LargeScreenStopsAtTheThumbnailPixels", 1840, 3, CompareGrid::kMaximumCellWidth},
                      CellSizeCase{"ManyStagesScrollAtTheSmallest", 1840, 12, 150},
                      CellSizeCase{"NoStages", 1000, 0, 150}),
    [](const ::testing::TestParamInfo<CellSizeCase>& cell) { return std::string(cell.param.name); });

} // namespace
} // namespace calipra::testing

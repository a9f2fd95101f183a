#include "Calipra/Views/compare/CompareGrid.h"
#include "ComparisonTestSupport.h"

#include "Calipra/App/values/RecordValues.h"

namespace calipra::testing {
namespace {

const QRgb kRed = qRgb(220, 30, 30);
const QRgb kBlue = qRgb(30, 40, 220);

using CompareGridTest = ComparisonModelTest;

QString label(const CompareGrid& grid, int row, int column)
{
    return grid.data(grid.index(row, column), CompareGrid::LabelRole).toString();
}

std::optional<PhotoRecord> photo(const CompareGrid& grid, int row, int column)
{
    const QVariant cell = grid.data(grid.index(row, column), CompareGrid::PhotoRole);
    return PhotoValue::fromVariant(cell);
}

int rowOf(ABOSlot slot)
{
    return static_cast<int>(ABOSlots::allCases().indexOf(slot)) + 1;
}

TEST_F(CompareGridTest, OneRowPerSlotAndOneColumnPerSeries)
{
    // GIVEN photos at T0 and T10, and a T2 series
    storePhotos("T0", {{ABOSlot::frontalRest, kRed}});
    storePhotos("T10", {{ABOSlot::ceph, kBlue}});
    storePhotos("T2", {});
    CompareGrid grid;
    grid.setModel(m_model.get());
    // THEN the columns follow the model's series order and every slot has a row, radiographs too
    EXPECT_EQ(grid.stages(), (QStringList{"T0", "T10", "T2"}));
    EXPECT_EQ(grid.stageChoices(), (QStringList{"T0", "T1", "T2", "T10"}));
    ASSERT_EQ(grid.columnCount(), 4);
    ASSERT_EQ(grid.rowCount(), 13);
    EXPECT_EQ(label(grid, 0, 0), QString());
    EXPECT_EQ(label(grid, 0, 2), QStringLiteral("T10"));
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(label(grid, row, 0), localizedName(ABOSlots::allCases().at(row - 1)));
    EXPECT_EQ(label(grid, rowOf(ABOSlot::ceph), 2), QString());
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
    const std::optional<PhotoRecord> early = photo(grid, buccal, 1);
    const std::optional<PhotoRecord> late = photo(grid, panoramic, 2);
    ASSERT_TRUE(early && late);
    EXPECT_EQ(early, seriesAt(openStore(), m_patientID, "T0")->photo(ABOSlot::buccalLeft));
    EXPECT_FALSE(photo(grid, buccal, 2));
    EXPECT_FALSE(photo(grid, panoramic, 1));
    EXPECT_FALSE(photo(grid, 0, 1));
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
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.stageChoices(), (QStringList{"T0", "T1", "T2"}));
}

} // namespace
} // namespace calipra::testing

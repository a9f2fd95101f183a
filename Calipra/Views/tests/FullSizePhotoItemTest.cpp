/*
 * Checks how a photo is scaled into an area and how the item that paints it follows its slot and
 * edits to the photo. The scaling is tested as a pure function over a table of sizes. The item is
 * tested on a real model: a photo is imported first, then the item gets its size, model and slot.
 * The edit test changes the photo through the model alone and reads the item back, so the item has
 * to notice each change by itself.
 */
#include "Calipra/Views/viewer/FullSizePhotoItem.h"
#include "Calipra/tests/PhotoTestSupport.h"
#include "GuiTestApplication.h"
#include "PaintedItemImage.h"

#include <gtest/gtest.h>

namespace calipra::testing {
namespace {

struct FitCase {
    std::string description;
    QSizeF photo;
    QSizeF area;
    QSizeF fitted;
};

class FittedPhoto : public ::testing::TestWithParam<FitCase> { };

TEST_P(FittedPhoto, FillsOneSideOfTheAreaKeepingItsAspect)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FullSizePhotoItem::fitted(c.photo, c.area), c.fitted);
}

// The smaller of the two side ratios wins: 400 × 300 in 200 × 200 gives 200/400 = 0.5 against
// 200/300, so 200 × 150. Small photos are scaled up too, as 40 × 20 grows 7.5 times to 300 × 150.
// A zero photo, or an area with a zero or negative side, gives 0 × 0.
INSTANTIATE_TEST_SUITE_P(FullSizePhoto, FittedPhoto,
                         ::testing::Values(FitCase{"WiderThanTheArea", {400, 300}, {200, 200}, {200, 150}},
                                           FitCase{"TallerThanTheArea", {300, 400}, {200, 200}, {150, 200}},
                                           FitCase{"SameAspect", {40, 20}, {300, 150}, {300, 150}},
                                           FitCase{"NoPhoto", {0, 0}, {200, 200}, {0, 0}},
                                           FitCase{"NoArea", {400, 300}, {200, 0}, {0, 0}},
                                           FitCase{"NegativeArea", {400, 300}, {-200, 200}, {0, 0}}),
                         ByDescription());

// The item on a series with a flat 40 × 30 photo in one slot, shown in a 200 × 200 area.
class FullSizePhoto : public PhotoModelTest {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        PhotoModelTest::SetUp();
        // The automatic crop could change the 40 × 30 size that the expected values below are
        // worked out from.
        m_model->settings().setAutoCropOnImport(false);
        EXPECT_TRUE(m_model->imports().importImage(writePhoto(QStringLiteral("photo.png"), qRgb(200, 40, 40)), kSlot));
        m_item = std::make_unique<FullSizePhotoItem>();
        m_item->setSize(QSizeF(200, 200));
        m_item->setModel(m_model.get());
        m_item->setSlot(rawValue(kSlot));
    }

    static constexpr ABOSlot kSlot = ABOSlot::buccalRight;
    std::unique_ptr<FullSizePhotoItem> m_item;
};

TEST_F(FullSizePhoto, ShowsTheSlotsPhotoFittedAndCentred)
{
    ASSERT_EQ(m_item->image().size(), QSize(40, 30));
    EXPECT_EQ(m_item->fittedSize(), QSizeF(200, 150));
    EXPECT_EQ(m_item->record(), m_model->session().series()->photo(kSlot));

    const QImage painted = paintedImage(*m_item);
    const QColor centre = painted.pixelColor(100, 100);
    EXPECT_TRUE(centre.red() > 180 && centre.green() < 60) << centre.name().toStdString();
    EXPECT_EQ(painted.pixelColor(100, 20).alpha(), 0) << "above the photo, which starts at y = 25";
}

TEST_F(FullSizePhoto, DecodesAgainOnlyWhenThePictureChanges)
{
    // The cache key identifies the contents of a QImage, so an equal key later means the same
    // decoded image was kept.
    const qint64 decoded = m_item->image().cacheKey();
    EXPECT_TRUE(m_model->photos().setAnnotations(kSlot, {{"#000000", 0.01, {{0, 0}, {1, 1}}}}));
    EXPECT_EQ(m_item->record()->annotations.size(), 1);
    EXPECT_EQ(m_item->image().cacheKey(), decoded) << "strokes are drawn over the photo, not into it";

    // The file is rewritten under an unchanged record.
    EXPECT_TRUE(m_model->photos().rotatePhoto(kSlot, 1));
    // A quarter turn swaps the sides, and 30 × 40 now fills the height: 200/40 = 5, so 150 × 200.
    EXPECT_EQ(m_item->image().size(), QSize(30, 40));
    EXPECT_EQ(m_item->fittedSize(), QSizeF(150, 200));

    // A ratio of 1.0 cuts 30 × 40 down to a square on its shorter side.
    EXPECT_TRUE(m_model->photos().recrop(kSlot, 1.0));
    EXPECT_EQ(m_item->image().size(), QSize(30, 30));

    EXPECT_TRUE(m_model->photos().removePhoto(kSlot));
    EXPECT_TRUE(m_item->image().isNull());
    EXPECT_FALSE(m_item->record());
    EXPECT_EQ(m_item->fittedSize(), QSizeF(0, 0));
}

TEST_F(FullSizePhoto, AnEmptyOrUnknownSlotShowsNothing)
{
    m_item->setSlot(QStringLiteral("profileLeft"));
    EXPECT_TRUE(m_item->image().isNull());
    // Read by name, as a QML binding does; an absent record has to arrive there as a null value.
    EXPECT_TRUE(m_item->property("record").isNull());
    m_item->setSlot(QStringLiteral("noSuchSlot"));
    EXPECT_EQ(m_item->fittedSize(), QSizeF(0, 0));
}

} // namespace
} // namespace calipra::testing

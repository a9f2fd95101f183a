/*
 * Pins how a series keeps its photos: assigning, moving and removing them by slot or id, and
 * reporting which slots are filled or missing. Tests often set the photo list directly, which
 * allows states that assign would not produce, such as two holders of one slot.
 */
#include "CalipraKit/Records/Series.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

using testing::photoRecord;

Series emptySeries()
{
    return Series{QUuid::createUuid(), QUuid::createUuid(), SeriesStage::t0(), Timestamp{0}, {}, {}};
}

TEST(SeriesAssign, ReplacesEveryHolderOfTheSlotAndAppends)
{
    Series series = emptySeries();
    const PhotoRecord unsorted = photoRecord(std::nullopt);
    // An older list may hold two photos for one slot.
    series.photos = {photoRecord(ABOSlot::frontalRest), unsorted, photoRecord(ABOSlot::frontalRest)};
    const PhotoRecord incoming = photoRecord(ABOSlot::frontalRest);

    // Both old holders go and the incoming photo is appended, so three photos become two: the
    // unsorted one, then the new one.
    series.assign(incoming);

    ASSERT_EQ(series.photos.size(), 2);
    EXPECT_EQ(series.photos[0], unsorted);
    EXPECT_EQ(series.photos[1], incoming);
}

// Photos without a slot do not displace each other, so one ceph and two unsorted photos make
// three.
TEST(SeriesAssign, PhotoWithoutSlotRemovesNothing)
{
    Series series = emptySeries();
    series.assign(photoRecord(ABOSlot::ceph));
    series.assign(photoRecord(std::nullopt));
    series.assign(photoRecord(std::nullopt));
    EXPECT_EQ(series.photos.size(), 3);
    EXPECT_EQ(series.unassignedPhotos().size(), 2);
}

// Unlike assign, this deletes nothing: the previous holder keeps its place in the list and only
// loses its slot.
TEST(SeriesAssignSlot, MovesThePreviousHolderToTheTrayAndResetsTheCrop)
{
    Series series = emptySeries();
    const PhotoRecord holder = photoRecord(ABOSlot::buccalLeft);
    const PhotoRecord cropped = photoRecord(std::nullopt, CropRect{0.1, 0.2, 0.5, 0.5});
    series.photos = {holder, cropped};

    series.assignSlot(ABOSlot::buccalLeft, cropped.id);

    ASSERT_EQ(series.photos.size(), 2);
    EXPECT_EQ(series.photos[0].id, holder.id);
    EXPECT_FALSE(series.photos[0].slot.has_value());
    EXPECT_EQ(series.photos[1].slot, ABOSlot::buccalLeft);
    // The crop of 0.1, 0.2, 0.5, 0.5 must not carry over into the new slot.
    EXPECT_EQ(series.photos[1].crop, CropRect::full());
}

// The fresh id matches no photo, and the current holder must not lose its slot to a photo that is
// not there.
TEST(SeriesAssignSlot, UnknownIdLeavesTheSeriesUnchanged)
{
    Series series = emptySeries();
    series.photos = {photoRecord(ABOSlot::buccalLeft)};
    const Series before = series;
    series.assignSlot(ABOSlot::buccalLeft, QUuid::createUuid());
    EXPECT_EQ(series, before);
}

TEST(SeriesRemovePhoto, BySlotAndById)
{
    Series series = emptySeries();
    const PhotoRecord kept = photoRecord(ABOSlot::profileLeft);
    const PhotoRecord tray = photoRecord(std::nullopt);
    series.photos = {photoRecord(ABOSlot::ceph), kept, tray};
    series.removePhoto(ABOSlot::ceph);
    series.removePhoto(tray.id);
    ASSERT_EQ(series.photos.size(), 1);
    EXPECT_EQ(series.photos[0], kept);
}

TEST(SeriesCompleteness, RadiographsFillButNeverCountAsMissing)
{
    Series series = emptySeries();
    series.photos = {photoRecord(ABOSlot::ceph), photoRecord(ABOSlot::panoramic)};
    EXPECT_EQ(series.filledCount(), 2);
    // Ceph and panoramic raise the filled count to 2, yet all ten photo slots are still missing.
    EXPECT_EQ(series.missingSlots().size(), 10);
    EXPECT_FALSE(series.isComplete());

    // Without the radiographs the series is complete, and the filled count is exactly the ten
    // photo slots.
    series.photos.clear();
    for (const ABOSlot slot : ABOSlots::photoSlots())
        series.assign(photoRecord(slot));
    EXPECT_TRUE(series.isComplete());
    EXPECT_EQ(series.filledCount(), 10);
}

// The ceph is first in the list but comes last in the result.
TEST(SeriesCompleteness, FilledSlotsFollowCatalogueOrderNotListOrder)
{
    Series series = emptySeries();
    series.photos = {photoRecord(ABOSlot::ceph), photoRecord(ABOSlot::frontalRest)};
    EXPECT_EQ(series.filledSlots(), (QList<ABOSlot>{ABOSlot::frontalRest, ABOSlot::ceph}));
}

// With two holders of one slot the earlier in the list wins; a slot nobody holds gives an empty
// optional.
TEST(SeriesPhoto, FirstHolderInListOrder)
{
    Series series = emptySeries();
    const PhotoRecord first = photoRecord(ABOSlot::ceph);
    series.photos = {photoRecord(std::nullopt), first, photoRecord(ABOSlot::ceph)};
    EXPECT_EQ(series.photo(ABOSlot::ceph), first);
    EXPECT_FALSE(series.photo(ABOSlot::panoramic).has_value());
}

} // namespace
} // namespace calipra

/*
 * Checks the pictures made from stored photos: how a record's crop, mirrors, turns and strokes are
 * drawn, how a thumbnail's key is spelt, and how thumbnails and quality checks are made in the
 * background and cached. The drawing tests need no library and render small pictures directly. The
 * others import photos, request work and wait on the cache or on the ready signals. Where the
 * order of jobs matters, a single background thread is set before anything is requested. The last
 * test makes the same calls from a script.
 */
#include "Calipra/App/FinishedImage.h"
#include "Calipra/App/ThumbnailKey.h"
#include "Calipra/tests/PhotoTestSupport.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <QJSEngine>
#include <QSignalSpy>

namespace calipra::testing {
namespace {

using test::TestImages::colorIn;
using test::TestImages::looksLike;
using test::TestImages::Quadrant;

// A record's edits with the size and the top-left colour they must produce. The source has red and
// green above, blue and white below, so the corner tells which way the picture was turned or
// mirrored.
struct FinishCase {
    std::string description;
    CropRect crop;
    int turns;
    bool flipH;
    bool flipV;
    QSize size;
    Qt::GlobalColor topLeft;
};

// Red, green, blue and white quadrants of 40 × 30, clockwise from the top-left.
class FinishedPhoto : public ::testing::TestWithParam<FinishCase> { };

TEST_P(FinishedPhoto, CropsThenMirrorsThenTurnsClockwise)
{
    const FinishCase& c = GetParam();
    PhotoRecord photo;
    photo.crop = c.crop;
    photo.rotationQuarterTurns = c.turns;
    photo.flippedHorizontally = c.flipH;
    photo.flippedVertically = c.flipV;

    const QImage finished = FinishedImage::render(test::TestImages::quadrants(40, 30), photo, true);

    EXPECT_EQ(finished.size(), c.size);
    EXPECT_TRUE(looksLike(colorIn(finished, Quadrant::topLeft), c.topLeft));
}

// CropRoundsOutwards, worked through on 40 × 30: x runs from 10.4 to 30.4 and widens to 10 and 31,
// which is 21 columns; y runs from 15 to 29.7 and widens to 15 and 30, which is 15 rows. Five
// turns equal one because four bring the picture back. Mirroring before a clockwise turn takes
// white from the bottom-right to the bottom-left and then to the top-left.
INSTANTIATE_TEST_SUITE_P(
    FinishedImage, FinishedPhoto,
    ::testing::Values(FinishCase{"Untouched", CropRect::full(), 0, false, false, {40, 30}, Qt::red},
                      FinishCase{"RightHalf", {0.5, 0.0, 0.5, 1.0}, 0, false, false, {20, 30}, Qt::green},
                      FinishCase{"CropRoundsOutwards", {0.26, 0.5, 0.5, 0.49}, 0, false, false, {21, 15}, Qt::blue},
                      FinishCase{"CropOutsideKeepsTheWhole", {2.0, 0.0, 0.5, 1.0}, 0, false, false, {40, 30}, Qt::red},
                      FinishCase{"OneTurn", CropRect::full(), 1, false, false, {30, 40}, Qt::blue},
                      FinishCase{"MinusOneTurn", CropRect::full(), -1, false, false, {30, 40}, Qt::green},
                      FinishCase{"FiveTurnsAreOne", CropRect::full(), 5, false, false, {30, 40}, Qt::blue},
                      FinishCase{"MirroredLeftRight", CropRect::full(), 0, true, false, {40, 30}, Qt::green},
                      FinishCase{"MirroredTopBottom", CropRect::full(), 0, false, true, {40, 30}, Qt::blue},
                      FinishCase{"MirroredBeforeTurning", CropRect::full(), 1, true, false, {30, 40}, Qt::white}),
    ByDescription());

// Dark rows down the middle column of a white 100 × 100 picture after drawing one stroke across it.
int strokeRows(const AnnotationStroke& stroke)
{
    QImage white(100, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    PhotoRecord photo;
    photo.annotations = {stroke};
    const QImage drawn = FinishedImage::render(white, photo, true);
    int rows = 0;
    // Only column 50 is read, so a stroke counts with its thickness there. A pixel is dark below
    // half of the grey range, which leaves out faint smoothed edges.
    for (int y = 0; y < drawn.height(); ++y)
        rows += qGray(drawn.pixel(50, y)) < 128 ? 1 : 0;
    return rows;
}

TEST(FinishedImage, StrokesAreAtLeastOnePixelWideAndNeedTwoPoints)
{
    // y = 0.505 puts the line's centre in the middle of pixel row 50.
    const QList<AnnotationPoint> across{{0.1, 0.505}, {0.9, 0.505}};
    EXPECT_EQ(strokeRows({"#000000", 0.0, across}), 1);
    // Stroke width is a fraction of the picture: 0.05 of 100 pixels is 5 rows.
    EXPECT_EQ(strokeRows({"#000000", 0.05, across}), 5);
    // A single point draws nothing, however wide the stroke is.
    EXPECT_EQ(strokeRows({"#000000", 0.5, {{0.5, 0.5}}}), 0);
}

TEST(FinishedImage, StrokesAreLeftOutUnlessAskedFor)
{
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    PhotoRecord photo;
    // The colour is given without a leading hash and must be read all the same.
    photo.annotations = {{"E03131", 0.2, {{0.0, 0.5}, {1.0, 0.5}}}};

    // Without strokes and with an otherwise untouched record the picture comes back pixel for
    // pixel.
    EXPECT_EQ(FinishedImage::render(white, photo, false), white);
    EXPECT_EQ(FinishedImage::render(white, photo, true).pixelColor(10, 10), QColor(0xE0, 0x31, 0x31));
}

// The key joins file name, crop, turns, two mirror digits and the number of strokes with bars. An
// edit that changes one of these gives another key, so an older thumbnail is not found under it.
TEST(ThumbnailKey, NamesTheFileCropTurnMirrorsAndStrokeCount)
{
    PhotoRecord untouched;
    untouched.fileRef = "ABC.jpg";
    EXPECT_EQ(ThumbnailKey::of(untouched), "ABC.jpg|0.0,0.0,1.0,1.0|0|00|0");

    PhotoRecord edited;
    edited.fileRef = "D.png";
    edited.crop = CropRect{0.21875, 0.1, 1.0 / 3.0, 0.125};
    edited.rotationQuarterTurns = 5;
    edited.flippedHorizontally = true;
    edited.annotations = {AnnotationStroke{}, AnnotationStroke{}};
    // The turns are written as stored, 5 and not 1, and a third keeps all its digits, so that
    // crops lying close together keep separate keys. In the mirror digits left-right comes first:
    // 10 here, 01 below.
    EXPECT_EQ(ThumbnailKey::of(edited), "D.png|0.21875,0.1,0.3333333333333333,0.125|5|10|2");

    edited.flippedHorizontally = false;
    edited.flippedVertically = true;
    EXPECT_TRUE(ThumbnailKey::of(edited).endsWith("|5|01|2"));
}

using PhotoImages = PhotoModelTest;

TEST_F(PhotoImages, TwoRequestsForOneThumbnailStartOneJob)
{
    // One thread runs the jobs in the order they were asked for, so once the second photo's picture
    // is in, every job asked for before it has finished too.
    m_model->session().setBackgroundThreadCount(1);
    m_model->settings().setAutoCropOnImport(false);
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::frontalRest));
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("b.png", photoColour(1)), ABOSlot::frontalSmiling));
    const PhotoRecord first = photoIn(ABOSlot::frontalRest);
    const PhotoRecord second = photoIn(ABOSlot::frontalSmiling);

    QSignalSpy ready(&m_model->images(), &ImagesController::thumbnailReady);
    m_model->images().requestThumbnail(first, 32);
    m_model->images().requestThumbnail(first, 32);
    m_model->images().requestThumbnail(second, 32);
    ASSERT_TRUE(waitUntil([&] { return m_model->images().cachedThumbnail(second, 32).has_value(); }));

    // Three requests give two signals: the second request for the first photo joined the job that
    // was already waiting.
    ASSERT_EQ(ready.count(), 2);
    EXPECT_EQ(ready[0][0].toString(), first.fileRef) << "each picture hears of its own file";
    EXPECT_EQ(ready[1][0].toString(), second.fileRef);
    ASSERT_TRUE(m_model->images().cachedThumbnail(first, 32));
    EXPECT_EQ(m_model->images().cachedThumbnail(first, 32)->size(), QSize(32, 24));
    m_model->images().requestThumbnail(first, 32);
    EXPECT_EQ(ready.count(), 2) << "a cached thumbnail is not made again";
    // Each size is its own picture: a small one never stands in for the photo's full 40 pixels.
    EXPECT_FALSE(m_model->images().cachedThumbnail(first, 40));
    // The whole photo is 40 × 30, and each size keeps its 4:3 shape: 32 gives 24 rows and 16 gives
    // 12.
    EXPECT_EQ(m_model->images().thumbnail(first, 40)->size(), QSize(40, 30));
    EXPECT_EQ(m_model->images().thumbnail(first, 16)->size(), QSize(16, 12));
}

TEST_F(PhotoImages, QualityIsCheckedOncePerFileWhateverTheCrop)
{
    // With one thread the checks run in the order requested, so once the light photo's result is
    // in, those for the dark one are finished too.
    m_model->session().setBackgroundThreadCount(1);
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("dark.png", qRgb(10, 10, 10)), ABOSlot::buccalLeft));
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("light.png", qRgb(250, 250, 250)), ABOSlot::buccalRight));
    const PhotoRecord dark = photoIn(ABOSlot::buccalLeft);
    // The same file under another crop. Quality belongs to the file, so this record must share the
    // result of the uncropped one.
    PhotoRecord darkCropped = dark;
    darkCropped.crop = CropRect{0.0, 0.0, 0.5, 0.5};
    const PhotoRecord light = photoIn(ABOSlot::buccalRight);

    QSignalSpy checked(&m_model->images(), &ImagesController::qualityReady);
    m_model->images().requestQuality(dark);
    m_model->images().requestQuality(darkCropped);
    m_model->images().requestQuality(light);
    ASSERT_TRUE(waitUntil([&] { return m_model->images().cachedQuality(light).has_value(); }));

    // Two checks for three requests, as the cropped record caused none of its own.
    EXPECT_EQ(checked.count(), 2);
    ASSERT_TRUE(m_model->images().cachedQuality(darkCropped));
    EXPECT_TRUE(m_model->images().cachedQuality(darkCropped)->isDark);
    EXPECT_TRUE(m_model->images().cachedQuality(light)->isBright);
}

TEST_F(PhotoImages, UnreadableFilesLeaveNothingCachedSoALaterRequestTriesAgain)
{
    PhotoRecord missing;
    missing.fileRef = "MISSING.jpg";

    QSignalSpy ready(&m_model->images(), &ImagesController::thumbnailReady);
    QSignalSpy checked(&m_model->images(), &ImagesController::qualityReady);
    m_model->images().requestThumbnail(missing, 32);
    m_model->images().requestQuality(missing);
    // The ready signals come even when the file cannot be read, so whoever waits for them is not
    // left hanging.
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1 && checked.count() == 1; }));

    EXPECT_FALSE(m_model->images().cachedThumbnail(missing, 32));
    EXPECT_FALSE(m_model->images().cachedQuality(missing));
    EXPECT_FALSE(m_model->images().displayImage(missing, true));
    m_model->images().requestThumbnail(missing, 32);
    // A second signal shows that the failure was not remembered and the file was tried again.
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 2; }));
}

TEST_F(PhotoImages, ScriptsHandPhotosBackAsTheMapsTheSeriesHolds)
{
    m_model->settings().setAutoCropOnImport(false);
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::occlusalUpper));
    QJSEngine engine;
    engine.globalObject().setProperty("model", engine.newQObject(m_model.get()));
    // The engine may otherwise take an object without a parent as its own and delete it during
    // garbage collection, while m_model still owns it.
    QJSEngine::setObjectOwnership(m_model.get(), QJSEngine::CppOwnership);

    QSignalSpy ready(&m_model->images(), &ImagesController::thumbnailReady);
    // Evaluated before the script below changes the crop and adds a stroke, so the key must still
    // show the full frame and no strokes.
    const QJSValue key = engine.evaluate("model.images.thumbKey(model.photos.series.photos[0])");
    engine.evaluate(
        "model.images.requestThumbnail(model.photos.series.photos[0], 16);"
        "model.photos.recrop('occlusalUpper', 1);"
        "model.photos.setAnnotations('occlusalUpper', [{colorHex: '#fff', width: 0, points: [{x: 0, y: 0}]}])");

    EXPECT_EQ(key.toString(),
              ThumbnailKey::filePrefix(photoIn(ABOSlot::occlusalUpper).fileRef) + "0.0,0.0,1.0,1.0|0|00|0");
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    // The photo is 40 × 30, so a square takes 30 of the 40 columns, a width of 0.75, with 0.125
    // left over on either side.
    EXPECT_EQ(photoIn(ABOSlot::occlusalUpper).crop, (CropRect{0.125, 0.0, 0.75, 1.0}));
    // A stroke with a single point and no width is kept in the record, although drawing it would
    // show nothing.
    EXPECT_EQ(photoIn(ABOSlot::occlusalUpper).annotations.size(), 1);
    EXPECT_EQ(engine.evaluate("model.settings.ratio('profileLeft')").toNumber(), 0.75);

    // The script passes back the id it read from the series, so that id must still find the photo
    // after the trip through the engine.
    engine.evaluate("model.photos.removePhoto(model.photos.series.photos[0].id)");
    EXPECT_TRUE(m_model->session().series()->photos.isEmpty());
}

} // namespace
} // namespace calipra::testing

/*
 * Runs photo edits through the model and checks three places after them: the record in the
 * session, the record read back from the store and the pixels in the stored file. Turning and
 * mirroring rewrite the file and carry the crop along, while cropping and annotating change only
 * the record. Anonymising writes a new file and deletes the old one. Tests import a picture with
 * known colours first, then edit it, so a corner's colour tells which way the pixels went. Refused
 * edits must leave session and store untouched.
 */
#include "Calipra/tests/PhotoTestSupport.h"
#include "Calipra/tests/SamplePhotos.h"
#include "CalipraKit/Codec/ImageTransform.h"
#include "CalipraKit/tests/support/JpegQuantization.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <QSignalSpy>

#include <limits>

namespace calipra::testing {
namespace {

using test::TestImages::colorIn;
using test::TestImages::looksLike;
using test::TestImages::Quadrant;

class PhotoEdits : public PhotoModelTest {
protected:
    // The base set-up comes first because the next line already uses m_model. With automatic
    // cropping off, an imported photo keeps its full frame, which the expected sizes and crops
    // here rely on.
    void SetUp() override
    {
        PhotoModelTest::SetUp();
        m_model->settings().setAutoCropOnImport(false);
    }

    // Red, green, blue and white quadrants, clockwise from the top-left, stored in the slot.
    PhotoRecord importQuadrants(ABOSlot slot, QSize size = QSize(80, 60))
    {
        EXPECT_TRUE(m_model->imports().importImage(
            writeImage(rawValue(slot) + ".png", test::TestImages::quadrants(size.width(), size.height())), slot));
        return photoIn(slot);
    }

    // Size of the pixels in the file, whatever the record's crop says. A file that cannot be read
    // gives an invalid size, so the comparison fails instead of dereferencing an empty optional.
    [[nodiscard]] QSize storedSize(const PhotoRecord& photo) const
    {
        return ImageCodec::pixelSize(storedPath(photo)).value_or(QSize());
    }
};

TEST_F(PhotoEdits, RecropTakesTheStoredSizeAndWithoutAnAspectTheFullFrame)
{
    QImage camera(4000, 3000, QImage::Format_RGB32);
    camera.fill(Qt::darkCyan);
    const QString path = outsideFile("camera.jpg");
    const std::optional<QByteArray> jpeg = ImageCodec::encode(camera, ImageCodec::ImageFormat::jpeg);
    ASSERT_TRUE(jpeg && ImageCodec::writeFileAtomically(path, *jpeg));
    EXPECT_TRUE(m_model->imports().importImage(path, ABOSlot::buccalRight));

    EXPECT_TRUE(m_model->photos().recrop(ABOSlot::buccalRight, 0.75));

    // At full height a ratio of 0.75 needs 3000 × 0.75 = 2250 of the 4000 columns, a width of
    // 0.5625. Centring it leaves 0.4375 over, half of it on the left: 0.21875.
    EXPECT_EQ(photoIn(ABOSlot::buccalRight).crop, (CropRect{0.21875, 0.0, 0.5625, 1.0}));
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0")->photo(ABOSlot::buccalRight)->crop,
              (CropRect{0.21875, 0.0, 0.5625, 1.0}));

    EXPECT_TRUE(m_model->photos().recrop(ABOSlot::buccalRight, std::nullopt));

    EXPECT_EQ(photoIn(ABOSlot::buccalRight).crop, CropRect::full());
}

TEST_F(PhotoEdits, TurningRewritesTheFileKeepsTheRecordAndRedrawsTheThumbnail)
{
    const PhotoRecord photo = importQuadrants(ABOSlot::intraoralFrontal);
    // Asking for the thumbnail before the turn puts the old picture in place, so the later checks
    // can show that it was dropped and not just never made.
    const std::optional<QImage> before = m_model->images().thumbnail(photo, 64);
    ASSERT_TRUE(before);
    ASSERT_TRUE(looksLike(colorIn(*before, Quadrant::topLeft), Qt::red));
    // A copy, not a reference: the session's series is compared with it after the turn.
    const Series series = *m_model->session().series();
    QSignalSpy ready(&m_model->images(), &ImagesController::thumbnailReady);

    EXPECT_TRUE(m_model->photos().rotatePhoto(ABOSlot::intraoralFrontal, 1));

    ASSERT_EQ(ready.count(), 1) << "pictures of the rewritten file look again";
    EXPECT_EQ(ready.first().first().toString(), photo.fileRef);
    EXPECT_EQ(storedSize(photo), QSize(60, 80));
    // The turn lives in the pixels alone. With a full-frame crop nothing in the record has to
    // change, neither in the session nor in the store.
    EXPECT_EQ(m_model->session().series(), series);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0"), series);
    EXPECT_FALSE(m_model->images().cachedThumbnail(photo, 64));
    const std::optional<QImage> after = m_model->images().thumbnail(photo, 64);
    ASSERT_TRUE(after);
    // The file is now 60 × 80; fitted into 64 × 64 its height sets the scale of 0.8, which gives
    // 48 × 64.
    EXPECT_EQ(after->size(), QSize(48, 64));
    // A clockwise turn brings the bottom-left quadrant, which is blue, to the top-left.
    EXPECT_TRUE(looksLike(colorIn(*after, Quadrant::topLeft), Qt::blue));
}

TEST_F(PhotoEdits, AThumbnailMadeWhileItsFileIsRewrittenIsDropped)
{
    const PhotoRecord photo = importQuadrants(ABOSlot::intraoralFrontal);

    QSignalSpy ready(&m_model->images(), &ImagesController::thumbnailReady);
    // The job may read the file before or after the flip rewrites it. Its picture must not be kept
    // in either case, because nothing tells which pixels it holds.
    m_model->images().requestThumbnail(photo, 64);
    EXPECT_TRUE(m_model->photos().flipPhoto(ABOSlot::intraoralFrontal));
    // Once for the dropped thumbnails, once for the end of the job started before.
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 2; }));

    EXPECT_FALSE(m_model->images().cachedThumbnail(photo, 64));
    m_model->images().requestThumbnail(photo, 64);
    ASSERT_TRUE(waitUntil([&] { return m_model->images().cachedThumbnail(photo, 64).has_value(); }));
    // The new request reads the mirrored file, where green has moved from the top-right to the
    // top-left.
    EXPECT_TRUE(looksLike(colorIn(*m_model->images().cachedThumbnail(photo, 64), Quadrant::topLeft), Qt::green));
}

TEST_F(PhotoEdits, SelectedSlotsAreTransformedTogetherAndStaySelected)
{
    const PhotoRecord rest = importQuadrants(ABOSlot::frontalRest);
    const PhotoRecord profile = importQuadrants(ABOSlot::profileLeft);
    const PhotoRecord buccal = importQuadrants(ABOSlot::buccalLeft);
    m_model->photos().setSelectionMode(true);
    m_model->photos().selectAllFilled();
    ASSERT_EQ(m_model->photos().selectedSlots(),
              (QSet<ABOSlot>{ABOSlot::frontalRest, ABOSlot::profileLeft, ABOSlot::buccalLeft}));
    // Toggling takes a selected slot out and puts an unselected one in. The ceph slot holds no
    // photo, so the selection now contains an empty slot, which must neither fail the transform
    // nor drop out of the selection.
    m_model->photos().toggleSelection(ABOSlot::profileLeft);
    m_model->photos().toggleSelection(ABOSlot::ceph);

    // One clockwise quarter turn with a left-right mirror and no top-bottom mirror.
    EXPECT_TRUE(m_model->photos().transformSelected(1, true, false));

    for (const PhotoRecord& turned : {rest, buccal}) {
        EXPECT_EQ(storedSize(turned), QSize(60, 80));
        const std::optional<QImage> stored = ImageCodec::decode(storedPath(turned));
        // Mirrored first, then turned: the bottom-right quadrant ends up top-left.
        EXPECT_TRUE(looksLike(colorIn(*stored, Quadrant::topLeft), Qt::white));
    }
    // The photo that was toggled off keeps its file as imported.
    EXPECT_EQ(storedSize(profile), QSize(80, 60));
    EXPECT_EQ(m_model->photos().selectedSlots(),
              (QSet<ABOSlot>{ABOSlot::frontalRest, ABOSlot::buccalLeft, ABOSlot::ceph}));

    m_model->photos().exitSelectionMode();

    EXPECT_FALSE(m_model->photos().selectionMode());
    EXPECT_TRUE(m_model->photos().selectedSlots().isEmpty());
}

// One way to turn or mirror a photo, paired with the pixel change it must amount to. The turns are
// given as a clockwise count from 0 to 3, so a turn by -1 is listed as 3.
struct CroppedTransform {
    const char* name;
    // A plain function pointer, so the table's lambdas can capture nothing and get the model and
    // slot as arguments.
    Outcome (*apply)(AppModel& model, ABOSlot slot);
    // What the stored pixels undergo: mirrored first, then turned clockwise.
    int quarterTurns;
    bool flipHorizontally;
    bool flipVertically;
};

class CroppedPhotoTransform : public PhotoEdits, public ::testing::WithParamInterface<CroppedTransform> { };

// GIVEN a photo of eight distinct cells cropped to two of them, WHEN it is turned or mirrored,
// THEN the finished photo is the finished photo of before, turned or mirrored: the crop went
// with the pixels, and the record on disk says so too.
TEST_P(CroppedPhotoTransform, TheFinishedPhotoShowsTheSameRegion)
{
    // Four columns and two rows of 16 × 16 cells, each in its own colour, so that a wrong region
    // or direction shows up in the pixels.
    QImage cells(64, 32, QImage::Format_RGB32);
    for (int index = 0; index < 8; ++index) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                cells.setPixel((index % 4) * 16 + x, (index / 4) * 16 + y, photoColour(index));
        }
    }
    EXPECT_TRUE(m_model->imports().importImage(writeImage("cells.png", cells), ABOSlot::buccalRight));
    // Covers x from 16 to 48 and y from 16 to 32, which is cells 5 and 6 in the lower row. The
    // region is off centre vertically, so a crop left behind would show other cells: after one
    // clockwise turn it has to be at {0.0, 0.25, 0.5, 0.5}.
    EXPECT_TRUE(m_model->photos().setCrop(ABOSlot::buccalRight, CropRect{0.25, 0.5, 0.5, 0.5}));
    const std::optional<QImage> before = m_model->images().thumbnail(photoIn(ABOSlot::buccalRight), 256);
    ASSERT_TRUE(before);
    // The limit of 256 is larger than the cropped region, so the thumbnail is not scaled and can
    // be compared pixel by pixel.
    ASSERT_EQ(before->size(), QSize(32, 16));
    const std::optional<QImage> expected = ImageTransform::mirroredAndTurned(
        *before, GetParam().quarterTurns, GetParam().flipHorizontally, GetParam().flipVertically);
    ASSERT_TRUE(expected);

    EXPECT_TRUE(GetParam().apply(*m_model, ABOSlot::buccalRight));

    const PhotoRecord after = photoIn(ABOSlot::buccalRight);
    const std::optional<QImage> finished = m_model->images().thumbnail(after, 256);
    ASSERT_TRUE(finished);
    // QImage comparison also takes the pixel format into account, so both sides are brought to the
    // same one first.
    EXPECT_EQ(finished->convertToFormat(QImage::Format_RGB32), expected->convertToFormat(QImage::Format_RGB32));
    // The crop that moved with the pixels must be stored too, or reopening the library would show
    // another region of the rewritten file.
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0")->photo(ABOSlot::buccalRight)->crop, after.crop);
}

INSTANTIATE_TEST_SUITE_P(
    TurnsAndMirrors, CroppedPhotoTransform,
    ::testing::Values(
        CroppedTransform{"quarterTurn",
                         [](AppModel& model, ABOSlot slot) { return model.photos().rotatePhoto(slot, 1); }, 1, false,
                         false},
        CroppedTransform{"halfTurn", [](AppModel& model, ABOSlot slot) { return model.photos().rotatePhoto(slot, 2); },
                         2, false, false},
        CroppedTransform{"quarterTurnBack",
                         [](AppModel& model, ABOSlot slot) { return model.photos().rotatePhoto(slot, -1); }, 3, false,
                         false},
        CroppedTransform{"mirror", [](AppModel& model, ABOSlot slot) { return model.photos().flipPhoto(slot); }, 0,
                         true, false},
        CroppedTransform{"mirrorTopToBottom",
                         [](AppModel& model, ABOSlot slot) { return model.photos().flipVertical(slot); }, 0, false,
                         true},
        CroppedTransform{"selectedMirroredAndTurned",
                         [](AppModel& model, ABOSlot slot) {
                             // This call works on the selection instead of a given slot, so the
                             // slot is selected first.
                             model.photos().setSelectionMode(true);
                             model.photos().toggleSelection(slot);
                             return model.photos().transformSelected(1, true, false);
                         },
                         1, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One call with bad numbers, made on a photo that already has a valid crop and stroke.
struct WindowEdit {
    const char* name;
    Outcome (*apply)(AppModel& model);
};

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A stroke in the list-of-maps form that the window hands over. Its first point is fixed at the
// centre of the photo, so only the width and the second point decide whether it is accepted.
QVariantList strokeThrough(double width, double x, double y)
{
    return QVariantList{
        QVariantMap{{"colorHex", "#E03131"},
                    {"width", width},
                    {"points", QVariantList{QVariantMap{{"x", 0.5}, {"y", 0.5}}, QVariantMap{{"x", x}, {"y", y}}}}}};
}

class RefusedWindowEdit : public PhotoEdits, public ::testing::WithParamInterface<WindowEdit> { };

// GIVEN a cropped, annotated photo, WHEN the window's calls bring numbers that are not finite or
// lie off the photo, THEN the record stays as it was, shown and stored.
TEST_P(RefusedWindowEdit, LeavesTheRecordAsItWas)
{
    importQuadrants(ABOSlot::buccalRight);
    // Both set-up calls use the same forms as the refused ones and must succeed. That shows that
    // the slot name and the stroke's layout are accepted, so a later refusal comes from the
    // numbers.
    EXPECT_TRUE(m_model->photos().setCrop("buccalRight", 0.1, 0.2, 0.5, 0.6));
    EXPECT_TRUE(m_model->photos().setAnnotations("buccalRight", strokeThrough(0.01, 0.7, 0.7)));
    const Series before = *m_model->session().series();
    ASSERT_EQ(before.photo(ABOSlot::buccalRight)->annotations.size(), 1);

    // The status must be refused, which is distinct from the failed status that an unreadable
    // photo gives.
    EXPECT_EQ(GetParam().apply(*m_model).status(), Outcome::Status::refused);

    EXPECT_EQ(m_model->session().series(), before);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0"), before);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfBounds, RefusedWindowEdit,
    ::testing::Values(
        WindowEdit{"cropNan", [](AppModel& model) { return model.photos().setCrop("buccalRight", kNan, 0, 1, 1); }},
        WindowEdit{"cropInfinite",
                   [](AppModel& model) { return model.photos().setCrop("buccalRight", 0, 0, 1, kInfinity); }},
        WindowEdit{"cropHuge", [](AppModel& model) { return model.photos().setCrop("buccalRight", 0, 0, 1e300, 1); }},
        WindowEdit{"cropNegative",
                   [](AppModel& model) { return model.photos().setCrop("buccalRight", -0.25, 0, 0.5, 0.5); }},
        WindowEdit{"recropNan", [](AppModel& model) { return model.photos().recrop("buccalRight", QVariant(kNan)); }},
        WindowEdit{"recropNegative",
                   [](AppModel& model) { return model.photos().recrop("buccalRight", QVariant(-0.75)); }},
        WindowEdit{"recropHuge", [](AppModel& model) { return model.photos().recrop("buccalRight", QVariant(1e300)); }},
        WindowEdit{"strokeWidthInfinite",
                   [](AppModel& model) {
                       // Only the width is bad here; both points lie on the photo.
                       return model.photos().setAnnotations("buccalRight", strokeThrough(kInfinity, 0.6, 0.6));
                   }},
        WindowEdit{"strokePointNan",
                   [](AppModel& model) {
                       return model.photos().setAnnotations("buccalRight", strokeThrough(0.01, kNan, 0.6));
                   }},
        WindowEdit{"strokePointOffThePhoto",
                   [](AppModel& model) {
                       // Both coordinates are finite but outside the range from 0 to 1, one on
                       // each side.
                       return model.photos().setAnnotations("buccalRight", strokeThrough(0.01, 1.5, -0.5));
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhotoEdits, AnonymisingWritesANewJpegAndDeletesTheOriginalWithoutEyeBars)
{
    EXPECT_TRUE(m_model->imports().importImage(samplePhotos::path("astronaut.png"), ABOSlot::frontalRest));
    // One red stroke of width 0.01. Together with the crop set next it gives the record something
    // that anonymising could lose.
    const QList<AnnotationStroke> strokes{{"#E03131", 0.01, {{0.1, 0.1}, {0.2, 0.2}}}};
    EXPECT_TRUE(m_model->photos().setAnnotations(ABOSlot::frontalRest, strokes));
    EXPECT_TRUE(m_model->photos().setCrop(ABOSlot::frontalRest, CropRect{0.1, 0.0, 0.8, 1.0}));
    const PhotoRecord before = photoIn(ABOSlot::frontalRest);

    EXPECT_TRUE(m_model->photos().anonymise(ABOSlot::frontalRest));

    const PhotoRecord after = photoIn(ABOSlot::frontalRest);
    EXPECT_NE(after.fileRef, before.fileRef);
    EXPECT_TRUE(after.fileRef.endsWith(".jpg"));
    EXPECT_FALSE(photoFileExists(before));
    // The new file is the only one left in the library, so no copy without the bar stays behind.
    EXPECT_EQ(storedFiles(), QStringList{after.fileRef});
    // The expected record is the old one with only the file name exchanged, so the comparison
    // covers crop, strokes and all other fields at once.
    PhotoRecord expected = before;
    expected.fileRef = after.fileRef;
    EXPECT_EQ(after, expected);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0")->photo(ABOSlot::frontalRest), after);
    const QByteArray written = test::TestImages::readFile(storedPath(after));
    EXPECT_EQ(ImageCodec::formatOf(written), ImageCodec::ImageFormat::jpeg);
    // Quantization tables follow from the quality an encoder was given, so comparing the first one
    // pins the quality of the written file.
    EXPECT_EQ(test::JpegQuantization::tablesOf(written).at(0), test::JpegQuantization::standardTable(0, 92));
    // Between the eyes, near (0.42, 0.21) from the top-left, the bar is black.
    const std::optional<QImage> barred = ImageCodec::decode(storedPath(after));
    ASSERT_TRUE(barred);
    // The position is a fraction of the stored, uncropped picture. Grey runs from 0 to 255, and a
    // limit of 40 instead of 0 leaves room for JPEG loss.
    EXPECT_LT(qGray(barred->pixel(int(0.42 * barred->width()), int(0.21 * barred->height()))), 40);
}

TEST_F(PhotoEdits, AnonymisingFacesTakesEveryExtraoralPhotoAndGoesOnPastOneThatFails)
{
    const QString astronaut = samplePhotos::path("astronaut.png");
    const PhotoRecord unreadable = importQuadrants(ABOSlot::frontalRest);
    // Removing the file but not its record makes this photo fail when it is anonymised.
    ASSERT_TRUE(QFile::remove(storedPath(unreadable)));
    EXPECT_TRUE(m_model->imports().importImage(astronaut, ABOSlot::profileLeft));
    EXPECT_TRUE(m_model->imports().importImage(astronaut, ABOSlot::intraoralFrontal));
    const PhotoRecord profile = photoIn(ABOSlot::profileLeft);
    const PhotoRecord intraoral = photoIn(ABOSlot::intraoralFrontal);

    // One failure makes the whole outcome failed, even though the profile photo is still done, as
    // the new file name below shows.
    EXPECT_EQ(m_model->photos().anonymiseFaces().status(), Outcome::Status::failed) << "the unreadable photo failed";

    EXPECT_EQ(photoIn(ABOSlot::frontalRest), unreadable);
    EXPECT_NE(photoIn(ABOSlot::profileLeft).fileRef, profile.fileRef);
    // An intraoral slot is left alone even though its picture here shows a face: the slot decides,
    // not the content.
    EXPECT_EQ(photoIn(ABOSlot::intraoralFrontal), intraoral);
    EXPECT_EQ(m_model->session().series()->photos.size(), 3);
    // The failure is reported through the returned outcome and raises no alert.
    EXPECT_TRUE(m_model->alert().isEmpty());
}

} // namespace
} // namespace calipra::testing

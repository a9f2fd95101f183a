/*
 * Checks the JSON text in which a series keeps its photo list. Decoding either returns the full
 * list or refuses the whole array, and encoding throws when a record holds a number that JSON
 * cannot express. One example array is the base for both the reading test and the refusal cases,
 * each of which edits a copy of it. The non-finite cases also go through the store, to show that a
 * refused save leaves the earlier row in place. The last test covers how a stroke's colour text is
 * read.
 */
#include "CalipraKit/Records/PhotoListJson.h"

#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Store/LibraryStore.h"
#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace calipra {
namespace {

// The refusal cases search this text literally, so key order, spacing and the spelling of numbers
// matter. If an edit here stops a pattern from matching, that case fails at its check that the
// fixture changed.
const QByteArray kSortedPhoto
    = R"([{"id":"5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69","fileRef":"5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69.jpg",)"
      R"("slot":"buccalRight","crop":{"x":0,"y":0.125,"width":1,"height":0.75},"rotationQuarterTurns":0,)"
      R"("flippedHorizontally":false,"flippedVertically":false,"exifStripped":true,"annotations":[{"colorHex":)"
      R"("#E03131","width":0.006,"points":[{"x":0.25,"y":0.5},{"x":0.3,"y":0.52}]}]}])";

TEST(PhotoListJson, ReadsTheDocumentedExample)
{
    const auto photos = PhotoListJson::decode(kSortedPhoto);
    ASSERT_TRUE(photos.has_value());
    ASSERT_EQ(photos->size(), 1);
    const PhotoRecord& photo = photos->first();
    EXPECT_EQ(photo.slot, ABOSlot::buccalRight);
    EXPECT_EQ(photo.crop, (CropRect{0, 0.125, 1, 0.75}));
    // Asserting the size first keeps the index access below from running on an empty list.
    ASSERT_EQ(photo.annotations.size(), 1);
    EXPECT_EQ(photo.annotations[0].points[1], (AnnotationPoint{0.3, 0.52}));
}

TEST(PhotoListJson, RoundTripKeepsEveryField)
{
    PhotoRecord sorted = testing::photoRecord(ABOSlot::occlusalLower, CropRect{0.1, 0.2, 0.3, 0.4});
    // A negative turn must come back as -1, not normalised to 3.
    sorted.rotationQuarterTurns = -1;
    sorted.flippedHorizontally = true;
    sorted.flippedVertically = true;
    // One third has no finite decimal form, so it returns unchanged only if the encoder writes
    // enough digits to restore the same double.
    sorted.annotations = {AnnotationStroke{"E03", 0.01, {{0.1, 0.2}, {1.0 / 3.0, 0.7}}}};
    const QList<PhotoRecord> photos{sorted, testing::photoRecord(std::nullopt)};

    const QByteArray json = PhotoListJson::encode(photos);

    EXPECT_FALSE(json.contains('\n'));
    EXPECT_EQ(json.count("\"slot\""), 1) << "an unsorted photo is written without the slot key";
    EXPECT_TRUE(json.contains(uuidText(sorted.id).toLatin1()));
    EXPECT_EQ(PhotoListJson::decode(json), photos);
}

TEST(PhotoListJson, OptionalKeysDefaultAndUnknownKeysAreIgnored)
{
    // The keys stand in another order than in the example, the id is in lower case, and slot,
    // flippedVertically and annotations are left out. None of this may make decoding fail.
    const QByteArray json
        = R"([{"exifStripped":true,"flippedHorizontally":false,"rotationQuarterTurns":2,"future":[1,2],)"
          R"("crop":{"height":1,"width":1,"y":0,"x":0},"fileRef":"a.png","id":"5a3c1e44-2b9f-4c61-9e0a-1f2d3c4b5a69"}])";
    const auto photos = PhotoListJson::decode(json);
    ASSERT_TRUE(photos.has_value());
    EXPECT_FALSE(photos->first().slot.has_value());
    EXPECT_FALSE(photos->first().flippedVertically);
    EXPECT_TRUE(photos->first().annotations.isEmpty());
    EXPECT_EQ(photos->first().rotationQuarterTurns, 2);
}

// Each case breaks the documented example in one way; the whole array must be refused.
class PhotoListJsonRejects : public ::testing::TestWithParam<std::pair<const char*, const char*>> { };

// Puts an intact entry before the broken one. The first mid() strips both brackets from the good
// array, the second only the opening bracket, which gives [good,broken]. A decoder that merely
// skipped bad entries would return one photo and fail here.
TEST_P(PhotoListJsonRejects, TheWholeArray)
{
    QByteArray json = kSortedPhoto;
    json.replace(GetParam().first, GetParam().second);
    ASSERT_NE(json, kSortedPhoto) << "the case must change the fixture";
    EXPECT_FALSE(
        PhotoListJson::decode("[" + QByteArray(kSortedPhoto).mid(1, kSortedPhoto.size() - 2) + "," + json.mid(1))
            .has_value());
}

// The cases cover a slot in the wrong letter case, missing required keys, a fractional turn count,
// a number or a string in place of a boolean, and an id that does not parse. Each pattern includes
// its key, so replacing the id leaves the same digits in fileRef alone.
INSTANTIATE_TEST_SUITE_P(Cases, PhotoListJsonRejects,
                         ::testing::Values(std::pair{"\"slot\":\"buccalRight\"", "\"slot\":\"BuccalRight\""},
                                           std::pair{"\"fileRef\":\"5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69.jpg\",", ""},
                                           std::pair{"\"height\":0.75", "\"h\":0.75"},
                                           std::pair{"\"rotationQuarterTurns\":0", "\"rotationQuarterTurns\":0.5"},
                                           std::pair{"\"exifStripped\":true", "\"exifStripped\":1"},
                                           std::pair{"\"flippedVertically\":false", "\"flippedVertically\":\"no\""},
                                           std::pair{"{\"x\":0.25,\"y\":0.5}", "{\"x\":0.25}"},
                                           std::pair{"\"id\":\"5A3C1E44-2B9F-4C61-9E0A-1F2D3C4B5A69\"",
                                                     "\"id\":\"not-a-uuid\""},
                                           // Too large for a double: it would read as infinity.
                                           std::pair{"\"width\":1,", "\"width\":1e999,"},
                                           std::pair{"{\"x\":0.25,\"y\":0.5}", "{\"x\":-1e400,\"y\":0.5}"},
                                           std::pair{"\"width\":0.006", "\"width\":1e999"}));

struct NonFiniteCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list must stay without captures in
    // order to convert to it.
    void (*spoil)(PhotoRecord& photo);
};

class PhotoListJsonNonFinite : public ::testing::TestWithParam<NonFiniteCase> { };

// GIVEN a stored series, WHEN a record holding a number JSON cannot carry is saved over it, THEN
// nothing is written and the stored list still reads, as it would not with a null in it.
TEST_P(PhotoListJsonNonFinite, IsNeverWrittenAndTheStoredListStaysReadable)
{
    LibraryStore store(QStringLiteral(":memory:"));
    PhotoRecord photo = testing::photoRecord(ABOSlot::frontalRest, CropRect{0.1, 0.2, 0.3, 0.4});
    photo.annotations = {AnnotationStroke{"E03", 0.01, {{0.1, 0.2}, {0.3, 0.4}}}};
    const QUuid patientID = QUuid::createUuid();
    const Series stored{QUuid::createUuid(), patientID, SeriesStage::t0(), Timestamp{1.0}, {}, {photo}};
    store.save(stored);
    // The copy keeps the id of the stored series, so a save that went through would overwrite that
    // row.
    Series spoiled = stored;
    GetParam().spoil(spoiled.photos.first());

    EXPECT_THROW(static_cast<void>(PhotoListJson::encode(spoiled.photos)), std::invalid_argument);
    EXPECT_THROW(store.save(spoiled), std::invalid_argument);

    // Equality with the original shows that the exception came before any change to the row.
    EXPECT_EQ(store.series(patientID), QList<Series>{stored});
}

// These sit at namespace scope so that the lambdas below can use them without a capture.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, PhotoListJsonNonFinite,
    ::testing::Values(NonFiniteCase{"cropXNan", [](PhotoRecord& photo) { photo.crop.x = kNan; }},
                      NonFiniteCase{"cropHeightInfinite", [](PhotoRecord& photo) { photo.crop.height = kInfinity; }},
                      NonFiniteCase{"strokeWidthNan", [](PhotoRecord& photo) { photo.annotations[0].width = kNan; }},
                      NonFiniteCase{"strokePointNegativeInfinity",
                                    [](PhotoRecord& photo) { photo.annotations[0].points[1].y = -kInfinity; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty array is valid and yields an empty list, which callers can tell apart from text that
// could not be read.
TEST(PhotoListJson, RejectsTextThatIsNotAnArray)
{
    EXPECT_FALSE(PhotoListJson::decode("{}").has_value());
    EXPECT_FALSE(PhotoListJson::decode("[{").has_value());
    EXPECT_EQ(PhotoListJson::decode("[]"), QList<PhotoRecord>{});
}

// The leading # is optional, and the short form doubles each digit: E03 becomes EE, 00, 33. Text
// that is no colour gives black.
TEST(AnnotationStrokeColor, ReadsLongShortAndBadForms)
{
    EXPECT_EQ((AnnotationStroke{"#E03131", 0, {}}.color()), QColor(0xE0, 0x31, 0x31));
    EXPECT_EQ((AnnotationStroke{"E03", 0, {}}.color()), QColor(0xEE, 0x00, 0x33));
    EXPECT_EQ((AnnotationStroke{"#zzzzzz", 0, {}}.color()), QColor(Qt::black));
}

} // namespace
} // namespace calipra

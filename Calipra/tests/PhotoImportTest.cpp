/*
 * Runs photo imports through the whole model, both onto a named slot and through the automatic
 * sort, and then compares the alert, the session's series, a freshly opened store and the files on
 * disk. The classifier's answers are set with useScores, keyed by the plain colour of each
 * generated picture, so they must be in place before autoSort runs. The same colours later show
 * which picture ended up in which slot. Refused imports are checked for leaving both the records
 * and the files as they were.
 */
#include "Calipra/tests/PhotoTestSupport.h"
#include "Calipra/tests/SamplePhotos.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/RealPhotos.h"

namespace calipra::testing {
namespace {

using PhotoImport = PhotoModelTest;

TEST_F(PhotoImport, AutoSortNeverPlacesAPhotoInAFilledSlot)
{
    // The photo already in place scores only 0.5 for its slot, well below the 0.99 of the
    // newcomers, so a better score alone must not push it out.
    useScores({{photoColour(0), {{ABOSlot::frontalRest, 0.5}}}});
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("kept.png", photoColour(0)), ABOSlot::frontalRest));
    const PhotoRecord kept = photoIn(ABOSlot::frontalRest);
    QStringList paths;
    QHash<QRgb, SlotScores> scores;
    for (int index = 1; index <= 3; ++index) {
        paths.append(writePhoto(QStringLiteral("new%1.png").arg(index), photoColour(index)));
        // Each newcomer wants the filled slot most and has one free slot to fall back on. This
        // needs frontalRest to be outside entries 1 to 3 of photoSlots, or a photo would have no
        // free slot of its own.
        scores.insert(photoColour(index), {{ABOSlot::frontalRest, 0.99}, {ABOSlots::photoSlots()[index], 0.6}});
    }
    useScores(scores);

    m_model->imports().autoSort(paths);

    EXPECT_EQ(photoIn(ABOSlot::frontalRest), kept);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(storedColour(photoIn(ABOSlots::photoSlots()[index])), photoColour(index));
    EXPECT_EQ(m_model->alert(), "Placed 3 photos in their best-matching slots.");
    // Reading through a newly opened store shows that the placements were saved and not merely
    // held by the session.
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0")->photos, m_model->session().series()->photos);
}

// Whichever comes first in the list, the higher score wins the slot both want most.
class AutoSortTieBreak : public PhotoModelTest, public ::testing::WithParamInterface<bool> { };

// The strong photo wins buccalRight with 0.9 against 0.8. The weak one then takes intraoralFrontal
// at 0.7 rather than buccalLeft at 0.6, although buccalLeft comes earlier in its list.
TEST_P(AutoSortTieBreak, HigherScoreTakesTheSharedBestSlotAndTheOtherItsNextBest)
{
    const QRgb strong = photoColour(1);
    const QRgb weak = photoColour(2);
    useScores({
        {strong, {{ABOSlot::buccalRight, 0.9}, {ABOSlot::buccalLeft, 0.5}, {ABOSlot::intraoralFrontal, 0.3}}},
        {weak, {{ABOSlot::buccalRight, 0.8}, {ABOSlot::buccalLeft, 0.6}, {ABOSlot::intraoralFrontal, 0.7}}},
    });
    QStringList paths{writePhoto("strong.png", strong), writePhoto("weak.png", weak)};
    if (GetParam())
        std::reverse(paths.begin(), paths.end());

    m_model->imports().autoSort(paths);

    EXPECT_EQ(storedColour(photoIn(ABOSlot::buccalRight)), strong);
    EXPECT_EQ(storedColour(photoIn(ABOSlot::intraoralFrontal)), weak);
    // Two records for two photos: the strong photo was not also put into buccalLeft, its own
    // second choice.
    EXPECT_EQ(m_model->session().series()->photos.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(PhotoImport, AutoSortTieBreak, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                             return testCase.param ? std::string("WeakerListedFirst")
                                                   : std::string("StrongerListedFirst");
                         });

// One batch for the sort and what must come of it. In every case placed and kept add up to photos,
// for example 10 + 4 = 14, because an unreadable file is counted in neither.
struct SurplusCase {
    std::string name;
    int photos;
    // Photographic slots filled before the sort.
    int filledBefore;
    // The slots the classifier scores each photo for; an empty list scores none.
    QList<ABOSlot> scoredSlots;
    // Adds one broken file on top of the number in photos.
    bool withUnreadable;
    int placed;
    int kept;
    const char* summary;
    // Placing nothing is still done if photos reached the tray, as in NoOpinionKeepsEveryPhoto;
    // refused is expected only where nothing was stored.
    Outcome::Status status;
};

// Photos that find no free slot wait in the Unsorted tray, stripped like every import, and the
// summary counts them as kept: nothing dropped is lost.
class AutoSortSurplus : public PhotoModelTest, public ::testing::WithParamInterface<SurplusCase> { };

TEST_P(AutoSortSurplus, PlacesWhatFitsAndKeepsTheRestInTheTray)
{
    const SurplusCase& sort = GetParam();
    for (int index = 0; index < sort.filledBefore; ++index) {
        // Colours from 50 upwards stay clear of those of the sorted photos, which start at 0, so
        // the two groups cannot be mistaken for each other.
        ASSERT_TRUE(
            m_model->imports().importImage(writePhoto(QStringLiteral("old%1.png").arg(index), photoColour(50 + index)),
                                           ABOSlots::photoSlots()[index]));
    }
    QStringList paths;
    QHash<QRgb, SlotScores> scores;
    for (int index = 0; index < sort.photos; ++index) {
        paths.append(writePhoto(QStringLiteral("p%1.png").arg(index), photoColour(index)));
        SlotScores photoScores;
        // Scores run from 0.01 to 0.56 and shift with the photo, so different photos prefer
        // different slots. Photo 3 and a slot with the value 4 give 0.05 * 7 + 0.01 = 0.36. Photos
        // twelve apart, such as 0 and 12, score exactly alike, so the batches of fourteen contain
        // ties too.
        for (const ABOSlot slot : sort.scoredSlots)
            photoScores.insert(slot, 0.05 * ((index + int(slot)) % 12) + 0.01);
        scores.insert(photoColour(index), photoScores);
    }
    // The broken file goes into the middle, at index 6 of twelve, so that readable photos both
    // before and after it must still get through.
    if (sort.withUnreadable)
        paths.insert(paths.size() / 2, writeUnreadable("broken.jpg"));
    useScores(scores);

    m_model->imports().autoSort(paths);

    EXPECT_EQ(m_model->alert(), sort.summary);
    EXPECT_EQ(m_model->session().lastOutcome().status(), sort.status);
    const Series& series = *m_model->session().series();
    // The series lists the tray's photos together with the placed ones, so both the tray and the
    // slots filled earlier are taken off. For three photos on a full series this is 13 - 10 - 3 =
    // 0.
    EXPECT_EQ(series.photos.size() - sort.filledBefore - m_model->photos().unsortedPhotos().size(), sort.placed);
    EXPECT_EQ(m_model->photos().unsortedPhotos().size(), sort.kept);
    for (const PhotoRecord& kept : m_model->photos().unsortedPhotos()) {
        // The automatic crop follows the slot's shape, and a photo in the tray has no slot yet, so
        // it keeps the full frame.
        EXPECT_EQ(kept.crop, CropRect::full());
        EXPECT_TRUE(QFileInfo::exists(storedPath(kept)));
    }
    // One file for each record: the broken picture must leave nothing behind in the library.
    EXPECT_EQ(storedFiles().size(), sort.filledBefore + sort.placed + sort.kept);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0")->photos, series.photos);
}

// The expected counts rest on the sizes of these lists. Fourteen photos leave 4 over with ten
// photographic slots, and 2 over once the two radiographs make it twelve. A new slot changes those
// numbers and the summaries.
const QList<ABOSlot> kPhotoSlots = ABOSlots::photoSlots();
const QList<ABOSlot> kEverySlot = ABOSlots::allCases();

INSTANTIATE_TEST_SUITE_P(
    PhotoImport, AutoSortSurplus,
    ::testing::Values(
        SurplusCase{"FourteenOnAnEmptySeries", 14, 0, kPhotoSlots, false, 10, 4,
                    "Placed 10 photos in their best-matching slots. 4 kept in the Unsorted tray to place by hand.",
                    Outcome::Status::done},
        SurplusCase{"ThreeOnAFullSeries", 3, 10, kPhotoSlots, false, 0, 3,
                    "Placed 0 photos in their best-matching slots. 3 kept in the Unsorted tray to place by hand.",
                    Outcome::Status::done},
        // The radiographs are slots too when the classifier names them.
        SurplusCase{"FourteenScoredForTheRadiographsToo", 14, 0, kEverySlot, false, 12, 2,
                    "Placed 12 photos in their best-matching slots. 2 kept in the Unsorted tray to place by hand.",
                    Outcome::Status::done},
        SurplusCase{"TwoForTheCephAlone",
                    2,
                    0,
                    {ABOSlot::ceph},
                    false,
                    1,
                    1,
                    "Placed 1 photo in its best-matching slot. 1 kept in the Unsorted tray to place by hand.",
                    Outcome::Status::done},
        SurplusCase{"NoOpinionKeepsEveryPhoto",
                    2,
                    0,
                    {},
                    false,
                    0,
                    2,
                    "Placed 0 photos in their best-matching slots. 2 kept in the Unsorted tray to place by hand.",
                    Outcome::Status::done},
        SurplusCase{"TwelveAndOneUnreadable", 12, 0, kPhotoSlots, true, 10, 2,
                    "Placed 10 photos in their best-matching slots. 2 kept in the Unsorted tray to place by hand. 1 "
                    "couldn't be read.",
                    Outcome::Status::done},
        // A sort that stored nothing did not do its job.
        SurplusCase{"OnlyUnreadable", 0, 0, kPhotoSlots, true, 0, 0,
                    "Placed 0 photos in their best-matching slots. 1 couldn't be read.", Outcome::Status::refused}),
    [](const ::testing::TestParamInfo<SurplusCase>& testCase) { return testCase.param.name; });

// GIVEN a camera photo carrying its EXIF, maker notes and a position, WHEN it finds no slot,
// THEN the copy kept in the tray carries none of them.
TEST_F(PhotoImport, APhotoKeptInTheTrayIsStrippedLikeAPlacedOne)
{
    const QString camera = outsideFile(QStringLiteral("DSC_0002.JPG"));
    ASSERT_TRUE(QFile::copy(test::RealPhotos::cameraJpegPath(), camera));
    ASSERT_TRUE(test::ExifTool::writeTags(camera, {"-GPSLatitude=48.85", "-GPSLatitudeRef=N", "-Artist=Dr Roe"}));
    // Makes sure that the position really was written; otherwise its absence from the stored copy
    // would prove nothing.
    ASSERT_TRUE(test::ExifTool::tags(camera).contains("GPS:GPSLatitude"));
    // With no scores for any picture the photo cannot be placed, which sends it to the tray.
    useScores({});

    m_model->imports().autoSort(QStringList{camera});

    ASSERT_EQ(m_model->photos().unsortedPhotos().size(), 1);
    const QJsonObject tags = test::ExifTool::tags(storedPath(m_model->photos().unsortedPhotos().first()));
    // An empty result, say from a failed reading, would let the loop below pass without checking a
    // single tag.
    ASSERT_FALSE(tags.isEmpty());
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        // Tags are named group first, as in GPS:GPSLatitude. The last two entries have no colon so
        // that they match every group whose name begins that way. Groups outside this list, such
        // as those describing the file itself, may remain.
        for (const char* group : {"IFD0:", "IFD1:", "ExifIFD:", "GPS:", "MakerNotes:", "Nikon", "XMP"})
            EXPECT_FALSE(tag.key().startsWith(QLatin1String(group))) << tag.key().toStdString();
    }
}

TEST_F(PhotoImport, AnUnreadableDropOnASlotIsNamedAndChangesNothing)
{
    // A copy by value, so that it still holds the old state if the import changes the session's
    // series.
    const Series before = *m_model->session().series();

    EXPECT_EQ(m_model->imports().importImage(writeUnreadable("scan.jpg"), ABOSlot::frontalRest).status(),
              Outcome::Status::refused);

    // The message carries the file's name alone, without its folder.
    EXPECT_EQ(m_model->alert(), "Couldn't import scan.jpg. Make sure it's a valid image.");
    EXPECT_EQ(m_model->session().series(), before);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0"), before);
    EXPECT_TRUE(storedFiles().isEmpty());
}

// GIVEN a camera photo whose copy stopped half-way, WHEN it is dropped on a slot, THEN the user
// is told it is damaged and nothing is stored, so the card is not wiped believing it safe.
TEST_F(PhotoImport, ADamagedPhotoIsNamedAsDamagedAndNothingIsStored)
{
    const Series before = *m_model->session().series();
    const QString path = outsideFile(QStringLiteral("DSC_0001.JPG"));
    // Cutting the file to half its bytes leaves a picture that can be partly read, which calls for
    // a different message from that for a file that is no image at all.
    ASSERT_TRUE(test::TestImages::writeFile(
        path, test::RealPhotos::truncated(test::TestImages::readFile(test::RealPhotos::cameraJpegPath()), 0.5)));

    EXPECT_EQ(m_model->imports().importImage(path, ABOSlot::intraoralFrontal).status(), Outcome::Status::refused);

    EXPECT_EQ(m_model->alert(), "DSC_0001.JPG is damaged: only part of the image could be read. It was not imported.");
    EXPECT_EQ(m_model->session().series(), before);
    EXPECT_EQ(seriesAt(openStore(), m_patientID, "T0"), before);
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(PhotoImport, EveryWayInAsksForAPatientFirst)
{
    // Deleting the patient that is open leaves the session without a series, the state that all
    // four operations must notice.
    EXPECT_TRUE(m_model->patients().deletePatient(m_patientID));
    ASSERT_FALSE(m_model->session().series());
    const QString photo = writePhoto("a.png", photoColour(0));
    // Both file dialogs get a usable answer, so an operation that failed to check for a patient
    // would go on with a real photo instead of ending as if the user had cancelled.
    m_prompter.setOpenFileAnswer(photo);
    m_prompter.setOpenFilesAnswer(QStringList{photo});
    const QList<std::function<void()>> operations{
        [&] { m_model->imports().importPhoto(ABOSlot::frontalRest); },
        [&] {
            EXPECT_EQ(m_model->imports().importImage(photo, ABOSlot::frontalRest).status(), Outcome::Status::refused);
        },
        [&] { m_model->imports().autoSortImport(); },
        [&] { m_model->imports().autoSort(QStringList{photo}); },
    };
    for (qsizetype index = 0; index < operations.size(); ++index) {
        // All four operations give the same message, so without clearing it an operation that said
        // nothing would pass on the alert of the one before.
        m_model->setAlert({});
        operations[index]();
        EXPECT_EQ(m_model->alert(), "Select or create a patient first.") << "operation " << index;
    }
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(PhotoImport, PickedFilesArriveThroughThePrompter)
{
    // Only the second picture needs scores: the first goes to a slot named by the caller, while
    // the second has to be sorted into buccalLeft.
    useScores({{photoColour(1), {{ABOSlot::buccalLeft, 0.7}}}});
    m_prompter.setOpenFileAnswer(writePhoto("one.png", photoColour(0)));
    m_prompter.setOpenFilesAnswer(QStringList{writePhoto("two.png", photoColour(1))});

    m_model->imports().importPhoto(ABOSlot::profileLeft);
    m_model->imports().autoSortImport();

    EXPECT_EQ(storedColour(photoIn(ABOSlot::profileLeft)), photoColour(0));
    EXPECT_EQ(storedColour(photoIn(ABOSlot::buccalLeft)), photoColour(1));
}

TEST_F(PhotoImport, RemovingAPhotoFromASlotOrTheTrayDeletesItsFile)
{
    // With automatic cropping off, both photos start with the full frame, so the crop set by hand
    // below is the only one in play.
    m_model->settings().setAutoCropOnImport(false);
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("a.png", photoColour(0)), ABOSlot::frontalRest));
    EXPECT_TRUE(m_model->imports().importImage(writePhoto("b.png", photoColour(1)), ABOSlot::frontalSmiling));
    const PhotoRecord a = photoIn(ABOSlot::frontalRest);
    const PhotoRecord b = photoIn(ABOSlot::frontalSmiling);
    EXPECT_TRUE(m_model->photos().setCrop(ABOSlot::frontalSmiling, CropRect{0.1, 0.1, 0.5, 0.5}));

    // The photo given here is in a slot, not in the tray. It moves to frontalRest, leaves
    // frontalSmiling empty and sends the photo that was there to the tray.
    EXPECT_TRUE(m_model->photos().assignUnsorted(b.id, ABOSlot::frontalRest));

    ASSERT_EQ(m_model->photos().unsortedPhotos().size(), 1);
    EXPECT_EQ(m_model->photos().unsortedPhotos().first().id, a.id);
    EXPECT_EQ(photoIn(ABOSlot::frontalRest).id, b.id);
    // The crop was chosen for the slot the photo has left, so it does not travel with it.
    EXPECT_EQ(photoIn(ABOSlot::frontalRest).crop, CropRect::full());
    EXPECT_FALSE(m_model->session().series()->photo(ABOSlot::frontalSmiling));

    // A photo in the tray has no slot to name it by, so it is removed by its id; the next line
    // removes the other one by slot.
    EXPECT_TRUE(m_model->photos().removePhoto(a.id));
    EXPECT_TRUE(m_model->photos().removePhoto(ABOSlot::frontalRest));

    EXPECT_TRUE(m_model->session().series()->photos.isEmpty());
    EXPECT_FALSE(photoFileExists(a)) << "no record refers to it, so a backup would carry it for nothing";
    EXPECT_FALSE(photoFileExists(b));
    EXPECT_TRUE(storedFiles().isEmpty());
    EXPECT_TRUE(seriesAt(openStore(), m_patientID, "T0")->photos.isEmpty());
    EXPECT_TRUE(m_model->alert().isEmpty());
}

// A sample picture, the slot it is imported into, and the crop that must be stored, in fractions
// of the picture's width and height.
struct AutoCropCase {
    std::string description;
    const char* sample;
    ABOSlot slot;
    bool autoCrop;
    CropRect expected;
};

// The samples are square, 512 × 512: a portrait whose face lies left of the middle, and bricks.
class AutomaticCrop : public PhotoModelTest, public ::testing::WithParamInterface<AutoCropCase> { };

// On a square picture an upright 3:4 crop keeps the full height and 0.75 of the width, 384 of 512
// pixels. Centred, it starts at (1 - 0.75) / 2 = 0.125. The intraoral slot has the 4:3 shape lying
// down, so there the same numbers apply to y and height.
TEST_P(AutomaticCrop, FollowsTheSlotsRegionAndThePreference)
{
    const AutoCropCase& c = GetParam();
    // Set before the import, since the crop is decided while the photo is being imported.
    m_model->settings().setAutoCropOnImport(c.autoCrop);

    EXPECT_TRUE(m_model->imports().importImage(samplePhotos::path(c.sample), c.slot));

    const CropRect crop = photoIn(c.slot).crop;
    EXPECT_DOUBLE_EQ(crop.x, c.expected.x);
    EXPECT_DOUBLE_EQ(crop.y, c.expected.y);
    EXPECT_DOUBLE_EQ(crop.width, c.expected.width);
    EXPECT_DOUBLE_EQ(crop.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    PhotoImport, AutomaticCrop,
    ::testing::Values(
        AutoCropCase{
            "ExtraoralWithoutAFaceIsCentred", "brick.png", ABOSlot::profileRight, true, {0.125, 0.0, 0.75, 1.0}},
        AutoCropCase{"IntraoralIsCentredEvenWithAFace",
                     "astronaut.png",
                     ABOSlot::intraoralFrontal,
                     true,
                     {0.0, 0.125, 1.0, 0.75}},
        AutoCropCase{"RadiographsKeepTheFullFrame", "astronaut.png", ABOSlot::panoramic, true, CropRect::full()},
        AutoCropCase{"NothingWhenSwitchedOff", "astronaut.png", ABOSlot::frontalRest, false, CropRect::full()}),
    ByDescription());

// Relies on automatic cropping being on in a fresh model, as the preference is not set here.
TEST_F(PhotoImport, ExtraoralCropMovesTowardsTheFace)
{
    EXPECT_TRUE(m_model->imports().importImage(samplePhotos::path("astronaut.png"), ABOSlot::frontalRest));

    const CropRect crop = photoIn(ABOSlot::frontalRest).crop;
    EXPECT_DOUBLE_EQ(crop.width, 0.75);
    // The start follows from 0.45 - 0.75 / 2 = 0.075. The tolerance allows at most 0.115, so a
    // crop that ignored the face and stayed centred at 0.125 would fail.
    EXPECT_DOUBLE_EQ(crop.height, 1.0);
    // The face's centre is near x = 0.45, so a crop centred on it starts near 0.075.
    EXPECT_NEAR(crop.x, 0.075, 0.04);
}

} // namespace
} // namespace calipra::testing

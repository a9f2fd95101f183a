/*
 * Drives calipra-cli through importing, editing, moving, sorting and removing photos, then checks
 * the series record, the stored files and the messages. CliPhotos gives each test a temporary
 * library and settings file: `run` hands back the raw result for expected refusals, `succeed` also
 * checks for exit code 0, and `series` reads the state back as JSON for photoInSlot to search. Two
 * parameterized fixtures build on it, one sorting X-rays among unrelated pictures by two routes,
 * the other sorting more photos than find a slot.
 */
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/RadiographPictures.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QString samplePhoto(const char* name)
{
    return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/") + QLatin1String(name);
}

// calipra-cli on a library of its own, classifying without a trained model.
class CliPhotos : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no command works on a path
    // that was never made.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    CliResult run(const QStringList& arguments) const
    {
        // Starts from the caller's environment, so the program still finds what it needs there;
        // just the model folder is replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        return runCli(QStringList{"--data-dir", path("library"), "--settings", path("settings.json")} + arguments, {},
                      environment);
    }

    // Checks with EXPECT, as ASSERT can't be used in a function that returns a value. After a
    // failure the test therefore goes on with whatever was printed.
    QString succeed(const QStringList& arguments) const
    {
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << ": "
                                      << result.standardError.toStdString();
        return QString::fromUtf8(result.standardOutput);
    }

    QJsonObject series(const QString& code) const
    {
        return parseJson(succeed({"series", code, "--json"}).toUtf8()).object();
    }

    [[nodiscard]] QString path(const QString& name) const { return m_root.filePath(name); }

private:
    // GoogleTest makes a new fixture object for each test, and this folder is deleted with it, so
    // no photo or setting carries over to the next test.
    QTemporaryDir m_root;
};

// Returns an empty object when the slot is free. An unsorted photo has no slot key, which reads as
// empty text and so matches no named slot.
QJsonObject photoInSlot(const QJsonObject& series, const QString& slot)
{
    for (const QJsonValue& photo : series["photos"].toArray()) {
        if (photo.toObject()["slot"].toString() == slot)
            return photo.toObject();
    }
    return {};
}

TEST_F(CliPhotos, APhotoIsImportedEditedAndRemoved)
{
    succeed({"patients", "add", "P1"});
    succeed({"import", "P1", samplePhoto("astronaut.png"), "--slot", "profileLeft"});
    // A quarter turn clockwise takes a crop at x, y to 1 - y - height, x. Here that is 1 - 0.25 -
    // 0.5 = 0.25 and 0, the origin expected below.
    succeed({"photo", "P1", "profileLeft", "crop", "0", "0.25", "0.5", "0.5"});
    succeed({"photo", "P1", "profileLeft", "annotate",
             R"([{"colorHex":"#f00","width":0.01,"points":[{"x":0,"y":0},{"x":1,"y":1}]}])"});
    succeed({"photo", "P1", "profileLeft", "rotate", "1"});
    succeed({"thumbnail", "P1", "profileLeft", path("thumb.png"), "--max", "64"});

    const QJsonObject photo = photoInSlot(series("P1"), "profileLeft");
    // The crop turned with the pixels: the region on the left now lies at the top.
    EXPECT_EQ(photo["crop"].toObject(), (QJsonObject{{"x", 0.25}, {"y", 0}, {"width", 0.5}, {"height", 0.5}}));
    EXPECT_EQ(photo["annotations"].toArray().size(), 1);
    EXPECT_EQ(photo["rotationQuarterTurns"].toInt(), 0) << "turning rewrites the file, not the record";
    // The limit of 64 holds for the whole square photo, and the crop keeps half of it each way: 32
    // by 32. Fitting the cropped region to the limit instead would give 64 by 64.
    EXPECT_EQ(QImage(path("thumb.png")).size(), QSize(32, 32));

    succeed({"photo", "P1", "profileLeft", "remove"});
    EXPECT_TRUE(series("P1")["photos"].toArray().isEmpty());
    const CliResult again = run({"photo", "P1", "profileLeft", "flip"});
    EXPECT_EQ(again.exitCode, 1);
    // Compares just the end of the error output, so other lines may come before the message.
    EXPECT_TRUE(again.standardError.endsWith("calipra-cli: there is no photo in profileLeft\n"))
        << again.standardError.toStdString();
}

TEST_F(CliPhotos, APhotoMovesToAnotherSlotWithItsEditsAndSwapsWithOneThere)
{
    succeed({"patients", "add", "P1"});
    succeed({"import", "P1", samplePhoto("astronaut.png"), "--slot", "frontalRest"});
    succeed({"import", "P1", samplePhoto("coffee.png"), "--slot", "buccalLeft"});
    succeed({"photo", "P1", "frontalRest", "crop", "0", "0.25", "0.5", "0.5"});
    const QJsonObject before = series("P1");

    // The first move goes to a free slot; the second meets the coffee photo in buccalLeft and
    // sends it back to profileRight, the slot the portrait came from.
    succeed({"photo", "P1", "frontalRest", "move", "profileRight"});
    succeed({"photo", "P1", "profileRight", "move", "buccalLeft"});

    const QJsonObject after = series("P1");
    // The expected records are the old ones with just the slot changed, so comparing them whole
    // also catches a changed id, file or crop.
    QJsonObject portrait = photoInSlot(before, "frontalRest");
    portrait["slot"] = "buccalLeft";
    QJsonObject cup = photoInSlot(before, "buccalLeft");
    cup["slot"] = "profileRight";
    EXPECT_EQ(photoInSlot(after, "buccalLeft"), portrait) << "the photo keeps its crop";
    EXPECT_EQ(photoInSlot(after, "profileRight"), cup) << "the photo that was there takes its place";
    EXPECT_EQ(after["photos"].toArray().size(), 2);

    const CliResult empty = run({"photo", "P1", "frontalRest", "move", "ceph"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.standardError.endsWith("calipra-cli: there is no photo in frontalRest\n"))
        << empty.standardError.toStdString();
    // Exit code 1 means that a well-formed command was refused, here for an unknown slot and for a
    // move onto itself; 2 means that an argument is missing.
    EXPECT_EQ(run({"photo", "P1", "buccalLeft", "move", "selfie"}).exitCode, 1);
    EXPECT_EQ(run({"photo", "P1", "buccalLeft", "move", "buccalLeft"}).exitCode, 1);
    EXPECT_EQ(run({"photo", "P1", "buccalLeft", "move"}).exitCode, 2);
}

// A command keeps no history: a photo it removes is deleted at once, and nothing waits aside.
TEST_F(CliPhotos, ARemovedPhotoIsDeletedAtOnce)
{
    succeed({"patients", "add", "P1"});
    succeed({"import", "P1", samplePhoto("astronaut.png"), "--slot", "frontalRest"});
    succeed({"photo", "P1", "frontalRest", "rotate", "1"});
    // Turning rewrites the photo, so a second file here would be the old picture left behind.
    ASSERT_EQ(QDir(path("library/Library")).entryList(QDir::Files).size(), 1);

    succeed({"photo", "P1", "frontalRest", "remove"});

    EXPECT_TRUE(QDir(path("library/Library")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QDir(path("library/Undo")).exists());
}

TEST_F(CliPhotos, RefusalsNameWhatWentWrong)
{
    succeed({"patients", "add", "P1"});
    QFile text(path("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a photo") > 0);
    // QFile buffers its writes; without closing, the command could find an empty file.
    text.close();

    const CliResult unreadable = run({"import", "P1", path("notes.jpg"), "--slot", "ceph"});
    const CliResult unknownSlot = run({"import", "P1", samplePhoto("astronaut.png"), "--slot", "selfie"});
    const CliResult noImages = run({"import-folder", path("library")});

    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.standardError.endsWith("Couldn't import notes.jpg. Make sure it's a valid image.\n"))
        << unreadable.standardError.toStdString();
    EXPECT_EQ(unknownSlot.exitCode, 1);
    EXPECT_EQ(noImages.exitCode, 1);
    EXPECT_TRUE(noImages.standardError.endsWith("No images found in that folder.\n"))
        << noImages.standardError.toStdString();
    // The photo itself can be read; leaving out `--slot` is an error in the arguments, hence 2 and
    // not 1.
    EXPECT_EQ(run({"import", "P1", samplePhoto("astronaut.png")}).exitCode, 2);
}

// Twelve copies of one smiling portrait: the first fills its slot, and the others, which belong in no
// other slot, wait in the tray, from where the user can place one by hand.
TEST_F(CliPhotos, AFolderImportFillsTheSlotsAndKeepsTheRestForPlacingByHand)
{
    // The folder's name becomes the patient's code, which is why the series is read as P7 below.
    ASSERT_TRUE(QDir(path({})).mkpath("card/P7"));
    for (int photo = 1; photo <= 12; ++photo)
        ASSERT_TRUE(QFile::copy(samplePhoto("astronaut.png"), path(QStringLiteral("card/P7/%1.png").arg(photo))));

    EXPECT_EQ(succeed({"import-folder", path("card")}),
              "Imported 12 photos into 1 patient (1 new). 1 auto-sorted into slots. 11 kept in the Unsorted tray to "
              "place by hand.\n");

    const QJsonObject before = series("P7");
    EXPECT_FALSE(photoInSlot(before, "frontalSmiling").isEmpty());
    EXPECT_TRUE(photoInSlot(before, "intraoralFrontal").isEmpty());
    const QJsonArray photos = before["photos"].toArray();
    // A tray photo is known by its missing slot key; the first one found will do, as the copies
    // are alike.
    const auto unsorted = std::find_if(photos.begin(), photos.end(),
                                       [](const QJsonValue& photo) { return !photo.toObject().contains("slot"); });
    ASSERT_NE(unsorted, photos.end());
    // The slot is already filled by the sorted copy, so this also checks that the photo placed by
    // hand takes it over.
    succeed({"photo", "P7", "--unsorted", unsorted->toObject()["id"].toString(), "assign", "frontalSmiling"});
    EXPECT_EQ(photoInSlot(series("P7"), "frontalSmiling")["id"], unsorted->toObject()["id"]);
}

class CliRadiographsAndOtherPictures : public CliPhotos, public ::testing::WithParamInterface<bool> { };

// X-rays go to their own slots; a coffee cup, a cat and a rocket are no clinical photos and wait in the
// tray, and the summary says so: whether they are sorted into a series or imported as a folder.
TEST_P(CliRadiographsAndOtherPictures, FillTheRadiographSlotsAndTheTray)
{
    const bool folder = GetParam();
    ASSERT_TRUE(QDir(path({})).mkpath("card/P1"));
    ASSERT_TRUE(radiographPictures::panoramic().save(path("card/P1/OPG.png")));
    // Mirrored left to right, which leaves the size as it was, so the stored file can still be
    // compared by size below.
    ASSERT_TRUE(radiographPictures::cephalogram().mirrored(true, false).save(path("card/P1/FRS.jpg"), "JPEG", 90));
    for (const char* name : {"coffee.png", "chelsea.png", "rocket.jpg"})
        ASSERT_TRUE(QFile::copy(samplePhoto(name), path("card/P1/") + name));

    if (folder) {
        EXPECT_EQ(succeed({"import-folder", path("card")}),
                  "Imported 5 photos into 1 patient (1 new). 2 auto-sorted into slots. 3 kept in the Unsorted tray "
                  "to place by hand.\n");
    } else {
        // Sorting into a series needs the patient to exist, whereas the folder import makes it
        // from the folder's name.
        succeed({"patients", "add", "P1"});
        QStringList files;
        for (const QString& name : QDir(path("card/P1")).entryList(QDir::Files, QDir::Name))
            files.append(path("card/P1/" + name));
        EXPECT_EQ(succeed(QStringList{"autosort", "P1"} + files),
                  "Placed 2 photos in their best-matching slots. 3 kept in the Unsorted tray to place by hand.\n");
    }

    const QJsonObject sorted = series("P1");
    // Follows the record to the file on disk. If the slot is empty or the file can't be read,
    // QImage is null and its size is 0 by 0, so the comparison fails.
    const auto storedSize = [&](const char* slot) {
        return QImage(path("library/Library/" + photoInSlot(sorted, slot)["fileRef"].toString())).size();
    };
    EXPECT_EQ(storedSize("panoramic"), radiographPictures::panoramic().size());
    EXPECT_EQ(storedSize("ceph"), radiographPictures::cephalogram().size());
    // Two X-rays in slots and three pictures in the tray: no photo may be dropped for want of a
    // slot.
    EXPECT_EQ(sorted["photos"].toArray().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(CliPhotos, CliRadiographsAndOtherPictures, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                             return std::string(testCase.param ? "FolderImport" : "AutoSort");
                         });

struct SurplusSort {
    std::string name;
    // Photographic slots filled by a folder import first, with the first patient's intraoral views.
    int filledBefore;
    // How many photos the `autosort` command is given, not counting those of the folder import.
    int photos;
    // Placed by `autosort` alone; the test adds filledBefore to get the series' total.
    int placed;
    int kept;
    const char* summary;
};

// Real photos, more than there are free slots: those without one wait in the Unsorted tray,
// stripped of their camera's metadata and position like the placed ones. Both patients' intraoral
// views compete for the same five slots, and a view auto-sort is unsure of waits too.
class CliAutoSortSurplus : public CliPhotos, public ::testing::WithParamInterface<SurplusSort> {
protected:
    // The ten intraoral photos, then the camera's photo, tagged with a position, under further names.
    QStringList realPhotos(int count) const
    {
        QStringList photos;
        const QDir intraoral(QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral"));
        // Sorted by name, so a smaller count is always the start of a larger one: the three photos
        // of the second case are among the five imported before.
        for (const QString& name : intraoral.entryList({"*.png"}, QDir::Files, QDir::Name))
            photos.append(intraoral.filePath(name));
        const QString tagged = path("camera.jpg");
        // A test may call this twice, and QFile::copy does not overwrite, so files made by the
        // first call are used again.
        if (!QFile::exists(tagged)) {
            EXPECT_TRUE(QFile::copy(calipra::test::RealPhotos::cameraJpegPath(), tagged));
            // Gives the photo a position, so that the metadata check has one to find if stripping
            // fails.
            EXPECT_TRUE(calipra::test::ExifTool::writeTags(tagged, {"-GPSLatitude=48.85", "-GPSLatitudeRef=N"}));
        }
        // Runs only when the intraoral photos are too few: for 14, the ten are followed by DSC_0
        // to DSC_3.
        for (int copy = 0; photos.size() < count; ++copy) {
            photos.append(path(QStringLiteral("DSC_%1.JPG").arg(copy)));
            EXPECT_TRUE(QFile::exists(photos.last()) || QFile::copy(tagged, photos.last()));
        }
        // Cuts the list when fewer than the ten are wanted.
        return photos.mid(0, count);
    }
};

TEST_P(CliAutoSortSurplus, KeepsThePhotosThatFindNoSlotInTheTray)
{
    const SurplusSort& sort = GetParam();
    succeed({"patients", "add", "P1"});
    // Fills the slots through a folder import, so that the photos sorted next find their own views
    // taken.
    if (sort.filledBefore > 0) {
        ASSERT_TRUE(QDir(path({})).mkpath("card/P1"));
        for (const QString& photo : realPhotos(sort.filledBefore))
            ASSERT_TRUE(QFile::copy(photo, path("card/P1/" + QFileInfo(photo).fileName())));
        succeed({"import-folder", path("card")});
    }

    const CliResult sorted = run(QStringList{"autosort", "P1"} + realPhotos(sort.photos));

    EXPECT_EQ(sorted.exitCode, 0) << sorted.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(sorted.standardOutput), QString::fromUtf8(sort.summary) + "\n");
    int placed = 0;
    int kept = 0;
    for (const QJsonValue& photo : series("P1")["photos"].toArray()) {
        const QString slot = photo.toObject()["slot"].toString();
        EXPECT_NE(slot, "panoramic") << "the classifier names no radiograph for a photograph";
        EXPECT_NE(slot, "ceph");
        // The conditional picks the counter itself, so the increment changes kept or placed.
        ++(slot.isEmpty() ? kept : placed);
    }
    EXPECT_EQ(placed, sort.filledBefore + sort.placed);
    EXPECT_EQ(kept, sort.kept);
    const QDir stored(path("library/Library"));
    const QStringList files = stored.entryList(QDir::Files);
    // One file for each photo, placed or kept: 0 + 5 + 9 = 14 in the first case, 5 + 0 + 3 = 8 in
    // the second.
    EXPECT_EQ(files.size(), sort.filledBefore + sort.placed + sort.kept);
    for (const QString& file : files) {
        for (const QString& tag : calipra::test::ExifTool::tags(stored.filePath(file)).keys()) {
            // These are matched as prefixes of the tag names. The ones without a colon also cover
            // longer group names that begin the same way.
            for (const char* group : {"IFD0:", "IFD1:", "ExifIFD:", "GPS:", "MakerNotes:", "Nikon", "XMP", "IPTC"})
                EXPECT_FALSE(tag.startsWith(QLatin1String(group))) << file.toStdString() << " " << tag.toStdString();
        }
    }
}

// The counts must agree with each other: placed and kept add up to photos (5 + 9 = 14, 0 + 3 = 3),
// and the summary repeats both. The names become part of the test names, so they may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CliPhotos, CliAutoSortSurplus,
    ::testing::Values(
        SurplusSort{"FourteenOnAnEmptySeries", 0, 14, 5, 9,
                    "Placed 5 photos in their best-matching slots. 9 kept in the Unsorted tray to place by hand."},
        SurplusSort{"ThreeWhoseSlotsAreFilled", 5, 3, 0, 3,
                    "Placed 0 photos in their best-matching slots. 3 kept in the Unsorted tray to place by hand."}),
    [](const ::testing::TestParamInfo<SurplusSort>& testCase) { return testCase.param.name; });

} // namespace

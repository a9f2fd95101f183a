// Stripping, orientation baking, turns and mirrors of a real camera JPEG against jpegtran, the
// independent lossless reference: the same operation must give the same decoded pixels.
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/Import/OrientationBaker.h"
#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/JpegQuantization.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::Reorientation;
using test::PrintTo;
using test::TestImages::readFile;
using test::TestImages::writeFile;

enum class Fixture {
    // The camera's own 2144 x 1424, whole blocks of 16 x 8 (4:2:2).
    camera,
    // Cut losslessly to 2137 x 1419: a partial column of 9 and a partial row of 3 pixels.
    unaligned,
};

enum class Action { strip, bake, occlusalImport };

struct LosslessCase {
    const char* name;
    Fixture fixture;
    Action action;
    // The orientation tag the source carries.
    int orientationTag;
    Reorientation bake;
    // What jpegtran is asked to do for the same result.
    QStringList jpegtran;
};

// Metadata groups as exiftool names them (-G1); none may survive.
const QStringList kMetadataGroups{"IFD0",        "IFD1",       "ExifIFD", "GPS",  "InteropIFD", "PreviewIFD",  "Nikon",
                                  "NikonCustom", "MakerNotes", "XMP",     "IPTC", "Photoshop",  "File:Comment"};

bool runs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class LosslessJpeg : public ::testing::TestWithParam<LosslessCase> {
protected:
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // The camera photo, cut as the case asks, tagged with its orientation and a colour profile.
    QString makeSource(const LosslessCase& lossless)
    {
        const QString source = path("source.jpg");
        const QStringList cut
            = lossless.fixture == Fixture::unaligned ? QStringList{"-crop", "2137x1419+0+0"} : QStringList{};
        if (!runs("jpegtran", QStringList{"-copy", "all"} + cut
                                  + QStringList{"-outfile", source, test::RealPhotos::cameraJpegPath()}))
            return {};
        m_profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
        const QString profile = path("profile.icc");
        if (!writeFile(profile, m_profile))
            return {};
        const QStringList tags{QStringLiteral("-Orientation#=%1").arg(lossless.orientationTag),
                               QStringLiteral("-ICC_Profile<=") + profile, QStringLiteral("-Comment=Jane Roe")};
        return test::ExifTool::writeTags(source, tags) ? source : QString();
    }

    // Runs the case's action on the source; the file it produced.
    QString result(const LosslessCase& lossless, const QString& source)
    {
        switch (lossless.action) {
        case Action::strip:
            return writeFile(path("stripped.jpg"), EXIFStripper::strip(source)) ? path("stripped.jpg") : QString();
        case Action::bake: {
            const QString baked = path("baked.jpg");
            if (!QFile::copy(source, baked))
                return {};
            OrientationBaker::rewrite(baked, lossless.bake.quarterTurns, lossless.bake.flipHorizontally,
                                      lossless.bake.flipVertically);
            return baked;
        }
        case Action::occlusalImport: {
            const ImportService service(path("Library"));
            return QDir(service.libraryDirectory())
                .filePath(service.importPhoto(source, ABOSlot::occlusalUpper).fileRef);
        }
        }
        return {};
    }

    QTemporaryDir m_folder;
    QByteArray m_profile;
};

TEST_P(LosslessJpeg, GivesJpegtransPixelsWithOnlyTheProfileAndTheSourcesTables)
{
    // GIVEN the camera photo with its EXIF, GPS and maker notes, an orientation tag and a profile
    const LosslessCase& lossless = GetParam();
    ASSERT_TRUE(m_folder.isValid());
    const QString source = makeSource(lossless);
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(test::ExifTool::tags(source).contains("Nikon:SerialNumber"));
    ASSERT_TRUE(test::ExifTool::tags(source).contains("File:Comment"));

    // WHEN it is stripped, baked or imported, and jpegtran does the same
    const QString produced = result(lossless, source);
    ASSERT_FALSE(produced.isEmpty());
    const QString reference = path("reference.jpg");
    ASSERT_TRUE(runs("jpegtran", QStringList{"-copy", "none", "-trim"} + lossless.jpegtran
                                     + QStringList{"-outfile", reference, source}));

    // THEN the pixels are jpegtran's to the bit
    const std::optional<QImage> image = ImageCodec::decode(produced, ImageCodec::Orientation::asStored);
    const std::optional<QImage> expected = ImageCodec::decode(reference, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(image && expected);
    EXPECT_EQ(image->size(), expected->size());
    // The reference has no profile to compare; the pixels alone are.
    QImage pixels = image->convertToFormat(QImage::Format_RGB32);
    pixels.setColorSpace(expected->colorSpace());
    EXPECT_TRUE(pixels == expected->convertToFormat(QImage::Format_RGB32));

    // AND nothing was encoded again: the quantisation tables are the camera's
    const QByteArray bytes = readFile(produced);
    EXPECT_EQ(test::JpegQuantization::tablesOf(bytes), test::JpegQuantization::tablesOf(readFile(source)));

    // AND at most the partial blocks of an edge went
    const std::optional<QImage> original = ImageCodec::decode(source, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(original);
    // A quarter turn makes the landscape photo portrait; a few pixels cut off never do.
    const QSize stored = image->width() < image->height() ? original->size().transposed() : original->size();
    for (const int cut : {stored.width() - image->width(), stored.height() - image->height()}) {
        EXPECT_GE(cut, 0);
        EXPECT_LE(cut, 15);
    }

    // AND no metadata is left but the profile
    const QJsonObject tags = test::ExifTool::tags(produced);
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        for (const QString& group : kMetadataGroups)
            EXPECT_FALSE(it.key().startsWith(group + ':') || it.key() == group)
                << it.key().toStdString() << " survived";
    }
    EXPECT_EQ(test::ExifTool::iccProfile(produced), m_profile);
}

// Phones append further images (a depth map, a second view) after the end of the first.
TEST(LosslessJpegStrip, LeavesOutWhatFollowsTheImage)
{
    const QByteArray camera = readFile(test::RealPhotos::cameraJpegPath());
    ASSERT_FALSE(camera.isEmpty());
    const QByteArray appended = QByteArray("\xFF\xD8\xFF\xFE\x00\x0AJane Roe", 14) + QByteArray("\xFF\xD9", 2);

    const QByteArray stripped = EXIFStripper::strip(camera + appended);

    EXPECT_FALSE(stripped.contains("Jane Roe"));
    EXPECT_TRUE(stripped.endsWith("\xFF\xD9"));
    const std::optional<QImage> image = ImageCodec::decode(stripped, ImageCodec::Orientation::asStored);
    const std::optional<QImage> original = ImageCodec::decode(camera, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(image && original);
    EXPECT_TRUE(*image == *original);
}

struct WideBlockCase {
    const char* name;
    int width;
    int mirroredWidth;
    bool keepsTheTables;
};

class WideBlocks : public ::testing::TestWithParam<WideBlockCase> { };

// GIVEN a 4:1:1 JPEG, whose blocks are 32 pixels wide, WHEN it is mirrored left to right, THEN a
// partial column of blocks is cut off only when it is at most 15 pixels wide; a wider one is kept
// by encoding the photo again.
TEST_P(WideBlocks, LoseAtMostFifteenPixels)
{
    const WideBlockCase& wide = GetParam();
    const QImage photo = test::TestImages::quadrants(wide.width, 64);
    const std::optional<QByteArray> source
        = ImageCodec::encode(photo, ImageCodec::ImageFormat::jpeg, 80, ImageCodec::ChromaSampling{4, 1});
    ASSERT_TRUE(source);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(writeFile(path, *source));

    OrientationBaker::rewrite(path, 0, true, false);

    const std::optional<QImage> mirrored = ImageCodec::decode(path, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(mirrored);
    EXPECT_EQ(mirrored->size(), QSize(wide.mirroredWidth, 64));
    EXPECT_TRUE(test::TestImages::looksLike(test::TestImages::colorIn(*mirrored, test::TestImages::Quadrant::topRight),
                                            test::TestImages::colorIn(photo, test::TestImages::Quadrant::topLeft)));
    EXPECT_EQ(test::JpegQuantization::tablesOf(readFile(path)) == test::JpegQuantization::tablesOf(*source),
              wide.keepsTheTables);
}

INSTANTIATE_TEST_SUITE_P(FourOneOne, WideBlocks,
                         ::testing::Values(WideBlockCase{"partialColumnOf8IsCut", 104, 96, true},
                                           WideBlockCase{"partialColumnOf24IsKept", 120, 120, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// clang-format off
INSTANTIATE_TEST_SUITE_P(CameraPhoto, LosslessJpeg,
    ::testing::Values(
        LosslessCase{"stripUpright", Fixture::camera, Action::strip, 1, {}, {}},
        LosslessCase{"stripTag2Mirrored", Fixture::camera, Action::strip, 2, {}, {"-flip", "horizontal"}},
        LosslessCase{"stripTag3UpsideDown", Fixture::camera, Action::strip, 3, {}, {"-rotate", "180"}},
        LosslessCase{"stripTag4Flipped", Fixture::camera, Action::strip, 4, {}, {"-flip", "vertical"}},
        LosslessCase{"stripTag5Transposed", Fixture::camera, Action::strip, 5, {}, {"-transpose"}},
        LosslessCase{"stripTag6TurnedLeft", Fixture::camera, Action::strip, 6, {}, {"-rotate", "90"}},
        LosslessCase{"stripTag7Transversed", Fixture::camera, Action::strip, 7, {}, {"-transverse"}},
        LosslessCase{"stripTag8TurnedRight", Fixture::camera, Action::strip, 8, {}, {"-rotate", "270"}},
        LosslessCase{"bakeOneTurn", Fixture::camera, Action::bake, 1, {1, false, false}, {"-rotate", "90"}},
        LosslessCase{"bakeTwoTurns", Fixture::camera, Action::bake, 1, {2, false, false}, {"-rotate", "180"}},
        LosslessCase{"bakeThreeTurns", Fixture::camera, Action::bake, 1, {3, false, false}, {"-rotate", "270"}},
        LosslessCase{"bakeOneTurnBack", Fixture::camera, Action::bake, 1, {-1, false, false}, {"-rotate", "270"}},
        LosslessCase{"bakeFlip", Fixture::camera, Action::bake, 1, {0, true, false}, {"-flip", "horizontal"}},
        LosslessCase{"bakeFlipVertical", Fixture::camera, Action::bake, 1, {0, false, true}, {"-flip", "vertical"}},
        // The stored file carries no tag, so a baked turn ignores one left in a file.
        LosslessCase{"bakeIgnoresTheTag", Fixture::camera, Action::bake, 6, {1, false, false}, {"-rotate", "90"}},
        LosslessCase{"occlusalMirror", Fixture::camera, Action::occlusalImport, 1, {}, {"-flip", "vertical"}},
        // The tag's turn comes first, then the slot's mirror.
        LosslessCase{"occlusalMirrorOfATurnedPhoto", Fixture::camera, Action::occlusalImport, 6, {},
                     {"-transverse"}},
        LosslessCase{"unalignedStripUpright", Fixture::unaligned, Action::strip, 1, {}, {}},
        LosslessCase{"unalignedStripTag7", Fixture::unaligned, Action::strip, 7, {}, {"-transverse"}},
        LosslessCase{"unalignedOneTurn", Fixture::unaligned, Action::bake, 1, {1, false, false}, {"-rotate", "90"}},
        LosslessCase{"unalignedTwoTurns", Fixture::unaligned, Action::bake, 1, {2, false, false}, {"-rotate", "180"}},
        LosslessCase{"unalignedThreeTurns", Fixture::unaligned, Action::bake, 1, {3, false, false}, {"-rotate", "270"}},
        LosslessCase{"unalignedFlip", Fixture::unaligned, Action::bake, 1, {0, true, false}, {"-flip", "horizontal"}},
        LosslessCase{"unalignedOcclusalMirror", Fixture::unaligned, Action::occlusalImport, 1, {},
                     {"-flip", "vertical"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

} // namespace
} // namespace calipra

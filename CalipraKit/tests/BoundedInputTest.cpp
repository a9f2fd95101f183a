#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Codec/internal/JpegImageIO.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/Import/OrientationBaker.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/FileMode.h"
#include "CalipraKit/tests/support/OversizedImages.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

namespace calipra {
namespace {

using ImageCodec::DecodeProblem;
using test::PrintTo;

struct OversizedCase {
    const char* name;
    QByteArray (*make)();
};

class OversizedImage : public ::testing::TestWithParam<OversizedCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_bytes = GetParam().make();
        ASSERT_FALSE(m_bytes.isEmpty());
        m_path = m_folder.filePath(QStringLiteral("huge"));
        ASSERT_TRUE(test::TestImages::writeFile(m_path, m_bytes));
    }

    QTemporaryDir m_folder;
    QByteArray m_bytes;
    QString m_path;
};

long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// GIVEN a file of a few hundred bytes declaring far more pixels than any camera takes, WHEN any
// path decodes it, THEN it is refused for its size, before a decoder allocates for it.
TEST_P(OversizedImage, IsRefusedForItsDeclaredSize)
{
    EXPECT_LT(m_bytes.size(), 2000);
    EXPECT_EQ(ImageCodec::decodeChecked(m_bytes).problem, DecodeProblem::tooManyPixels);
    EXPECT_FALSE(ImageCodec::decode(m_path));
    EXPECT_FALSE(ImageCodec::decodeDownsampled(m_path, 1024));
    try {
        static_cast<void>(EXIFStripper::strip(m_bytes));
        ADD_FAILURE() << "stripped";
    } catch (const EXIFStripperError& error) {
        EXPECT_EQ(error.code(), EXIFStripperError::Code::tooLarge);
    }
}

// The reduced-size path is where a progressive JPEG used to allocate its full coefficient buffer
// while only the small output was checked. Run in a child process, whose peak memory is its own.
TEST_P(OversizedImage, DownsampledDecodeStaysSmall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const long before = peakResidentKilobytes();
            const bool decoded = ImageCodec::decodeDownsampled(m_path, 256).has_value();
            const long grownKilobytes = peakResidentKilobytes() - before;
            std::_Exit(!decoded && grownKilobytes < 100 * 1024 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Declared, OversizedImage,
                         ::testing::Values(OversizedCase{"progressiveJpeg", test::OversizedImages::progressiveJpeg},
                                           OversizedCase{"baselineJpeg", test::OversizedImages::baselineJpeg},
                                           OversizedCase{"png", test::OversizedImages::png}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(OversizedJpeg, ReducedDecodeRefusesBeforeReadingAnyScan)
{
    EXPECT_EQ(ImageCodec::JpegImageIO::decodeReduced(test::OversizedImages::progressiveJpeg(), 256).problem,
              DecodeProblem::tooManyPixels);
}

// Anything at a photo's path that is not a regular file of sensible size.
struct SpecialFileCase {
    const char* name;
    // Makes it in the folder and returns its path; empty when it could not.
    QString (*make)(const QDir& folder);
};

QString namedPipe(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("pipe.jpg"));
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString linkToDevZero(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("zero.jpg"));
    return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
}

QString folderNamedLikeAPhoto(const QDir& folder)
{
    return folder.mkdir(QStringLiteral("folder.jpg")) ? folder.filePath(QStringLiteral("folder.jpg")) : QString();
}

// Sparse: it takes no disk space, yet declares more than any photo.
QString fileAboveTheReadLimit(const QDir& folder)
{
    QFile file(folder.filePath(QStringLiteral("big.jpg")));
    const QByteArray jpeg = test::OversizedImages::encoded("jpeg");
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size()
                   && file.resize(FileAccess::kMaximumReadBytes + 1)
               ? file.fileName()
               : QString();
}

class SpecialFile : public ::testing::TestWithParam<SpecialFileCase> { };

// GIVEN a named pipe, a device, a folder or an oversized file named like a photo, WHEN it is read
// as a photo, THEN every reader refuses it at once, without blocking or reading endlessly.
TEST_P(SpecialFile, IsRefusedWithoutBeingRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().make(QDir(folder.path()));
    ASSERT_FALSE(path.isEmpty());

    EXPECT_THROW(static_cast<void>(FileAccess::readAll(path)), FileSystemError);
    EXPECT_THROW(static_cast<void>(FileAccess::openRegularFile(path)), FileSystemError);
    EXPECT_FALSE(ImageCodec::formatOfFile(path));
    EXPECT_FALSE(ImageCodec::pixelSize(path));
    EXPECT_FALSE(ImageCodec::decode(path));
    EXPECT_FALSE(ImageCodec::decodeDownsampled(path, 256));

    const QString library = QDir(folder.path()).filePath(QStringLiteral("Library"));
    EXPECT_THROW(static_cast<void>(ImportService(library).importPhoto(path)), FileSystemError);
    EXPECT_TRUE(QDir(library).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(NotAPhoto, SpecialFile,
                         ::testing::Values(SpecialFileCase{"namedPipe", namedPipe},
                                           SpecialFileCase{"linkToDevZero", linkToDevZero},
                                           SpecialFileCase{"folder", folderNamedLikeAPhoto},
                                           SpecialFileCase{"aboveTheReadLimit", fileAboveTheReadLimit}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RegularFile, ReadsThroughASymbolicLink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    const QString link = folder.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(test::TestImages::writeFile(photo, test::OversizedImages::encoded("jpeg")));
    ASSERT_TRUE(QFile::link(photo, link));

    EXPECT_EQ(FileAccess::readAll(link), test::TestImages::readFile(photo));
    EXPECT_EQ(ImageCodec::pixelSize(link), QSize(16, 16));
}

struct LinkedWriteCase {
    const char* name;
    // Writes the library file at `path`; false when the writer reports a failure.
    bool (*write)(const QString& path);
};

bool writeAtomically(const QString& path)
{
    FileAccess::writeAtomically(path, test::OversizedImages::encoded("png"));
    return true;
}

bool bakeQuarterTurn(const QString& path)
{
    return OrientationBaker::bake(path, 1, false, false);
}

class LinkInLibrary : public ::testing::TestWithParam<LinkedWriteCase> { };

// GIVEN a photo in the library folder that is a symbolic link to a file elsewhere, WHEN the
// library rewrites it, THEN the file elsewhere stays as it was and the library holds a file of
// its own, private to its owner.
TEST_P(LinkInLibrary, IsReplacedNotWrittenThrough)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir folder(root.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Library")));
    const QString outside = folder.filePath(QStringLiteral("outside.jpg"));
    const QString inside = folder.filePath(QStringLiteral("Library/PHOTO.jpg"));
    const QByteArray original
        = ImageCodec::encode(test::TestImages::quadrants(40, 20), ImageCodec::ImageFormat::jpeg).value_or(QByteArray());
    ASSERT_TRUE(test::TestImages::writeFile(outside, original));
    ASSERT_TRUE(QFile::link(outside, inside));

    ASSERT_TRUE(GetParam().write(inside));

    EXPECT_EQ(test::TestImages::readFile(outside), original);
    const QFileInfo written(inside);
    EXPECT_FALSE(written.isSymLink());
    EXPECT_TRUE(written.isFile());
    EXPECT_NE(test::TestImages::readFile(inside), original);
    EXPECT_EQ(test::fileMode(inside), 0600);
}

INSTANTIATE_TEST_SUITE_P(Writers, LinkInLibrary,
                         ::testing::Values(LinkedWriteCase{"writeAtomically", writeAtomically},
                                           LinkedWriteCase{"bake", bakeQuarterTurn}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace calipra

namespace calipra {
namespace {

// Flushing a tree reaches every file and folder below, hidden ones too, through a linked top
// folder; a folder that is not there is an error, not silence.
TEST(SyncToDisk, FlushesATreeAndRefusesAMissingFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath("data/Library")));
    for (const char* name : {"data/calipra.sqlite", "data/Library/a.jpg", "data/.hidden"}) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    ASSERT_TRUE(QFile::link(root.filePath("data"), root.filePath("linked")));

    EXPECT_NO_THROW(FileAccess::syncToDisk(root.filePath("data")));
    EXPECT_NO_THROW(FileAccess::syncToDisk(root.filePath("linked")));
    EXPECT_THROW(FileAccess::syncToDisk(root.filePath("missing")), FileSystemError);
}

} // namespace
} // namespace calipra

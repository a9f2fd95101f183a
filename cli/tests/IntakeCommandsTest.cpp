/*
 * Runs calipra-cli's strip and bake commands and checks their exit codes, messages and the files
 * they leave on disk. The fixture gives each test its own temporary folder and helpers that write
 * a JPEG or text input; a test passes the path to runCli, then reads the result back through
 * ImageCodec or ExifTool. Exit 0 means the command finished, 1 that the input could not be read,
 * and 2 that the arguments were wrong. strip writes to a second path while bake overwrites its
 * input, so one refusal test looks for a missing output and the other for unchanged bytes.
 */
#include "CliRunner.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;

class IntakeCommands : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test builds paths in a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString writeJpeg(const QString& name, QSize size = QSize(64, 48))
    {
        const std::optional<QByteArray> bytes
            = ImageCodec::encode(test::TestImages::quadrants(size.width(), size.height()), ImageFormat::jpeg);
        const QString path = m_folder.filePath(name);
        // The check on bytes comes first because dereferencing an empty optional is undefined. A
        // failed encode and a failed write both come back as an empty path, which callers assert
        // on before they run a command.
        return bytes && test::TestImages::writeFile(path, *bytes) ? path : QString();
    }

    QString writeText(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        return test::TestImages::writeFile(path, "not an image") ? path : QString();
    }

    QTemporaryDir m_folder;
};

TEST_F(IntakeCommands, StripWritesTheImageWithoutItsMetadata)
{
    const QString input = writeJpeg(QStringLiteral("camera.jpg"));
    ASSERT_FALSE(input.isEmpty());
    // Orientation 6 asks viewers for a quarter turn clockwise; the # makes ExifTool take 6 as the
    // raw value, not as a description.
    ASSERT_TRUE(test::ExifTool::writeTags(input, {"-Make=Canon", "-GPSLatitude=48.85", "-Orientation#=6"}));
    const QString output = m_folder.filePath(QStringLiteral("stripped.jpg"));

    const CliResult result = runCli({"strip", input, output});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ImageCodec::formatOfFile(output), ImageFormat::jpeg);
    // With the tag gone, the turn has to be in the pixels: 64x48 comes out as 48x64. Dropping the
    // tag alone would leave 64x48 and a photo lying on its side.
    EXPECT_EQ(ImageCodec::pixelSize(output), QSize(48, 64));
    const QJsonObject tags = test::ExifTool::tags(output);
    for (const char* tag : {"IFD0:Make", "GPS:GPSLatitude", "IFD0:Orientation"})
        EXPECT_FALSE(tags.contains(tag)) << tag;
}

TEST_F(IntakeCommands, StripTakesAWebPAndWritesItAsAJpeg)
{
    const QString input = m_folder.filePath(QStringLiteral("chat.webp"));
    ASSERT_TRUE(test::TestImages::quadrants(64, 48).save(input, "WEBP", 90));
    ASSERT_TRUE(test::ExifTool::writeTags(input, {"-Artist=Dr Roe"}));
    const QString output = m_folder.filePath(QStringLiteral("stripped.jpg"));

    const CliResult result = runCli({"strip", input, output});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ImageCodec::formatOfFile(output), ImageFormat::jpeg);
    // No orientation was written to this input, so width and height keep their order.
    EXPECT_EQ(ImageCodec::pixelSize(output), QSize(64, 48));
    EXPECT_FALSE(test::ExifTool::tags(output).contains("IFD0:Artist"));
}

TEST_F(IntakeCommands, StripRefusesWhatItCannotReadWithExitOne)
{
    const QString text = writeText(QStringLiteral("x.jpg"));
    ASSERT_FALSE(text.isEmpty());
    const QString output = m_folder.filePath(QStringLiteral("out.jpg"));

    // The first input exists but holds text under a .jpg name; the second does not exist. Both
    // share one output path, which must still be free after each run.
    for (const QString& input : {text, m_folder.filePath(QStringLiteral("missing.jpg"))}) {
        const CliResult result = runCli({"strip", input, output});
        EXPECT_EQ(result.exitCode, 1) << input.toStdString();
        EXPECT_TRUE(result.standardError.contains("calipra-cli: ")) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.contains(input.toUtf8())) << result.standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

TEST_F(IntakeCommands, BakeTurnsAndMirrorsTheFileInPlace)
{
    const QString path = writeJpeg(QStringLiteral("photo.jpg"));
    ASSERT_FALSE(path.isEmpty());

    // Anticlockwise after a top-bottom mirror: red goes from the top left to the bottom left,
    // then to the bottom right.
    const CliResult result = runCli({"bake", path, "-1", "--flip-v"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const std::optional<QImage> image = ImageCodec::decode(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(48, 64));
    // The corner also proves the order of the steps: turning first would take red to the bottom
    // left, and the mirror would then bring it back to the top left. JPEG is lossy, so the colour
    // is compared loosely.
    EXPECT_TRUE(test::TestImages::looksLike(test::TestImages::colorIn(*image, test::TestImages::Quadrant::bottomRight),
                                            Qt::red));
}

TEST_F(IntakeCommands, BakeLeavesAFileItCannotReadAndExitsWithOne)
{
    const QString text = writeText(QStringLiteral("x.jpg"));
    ASSERT_FALSE(text.isEmpty());

    const CliResult result = runCli({"bake", text, "1"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(text.toUtf8())) << result.standardError.toStdString();
    EXPECT_EQ(test::TestImages::readFile(text), "not an image");
}

TEST_F(IntakeCommands, BadArgumentsPrintUsageAndExitWithTwo)
{
    const QString path = writeJpeg(QStringLiteral("photo.jpg"));
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = test::TestImages::readFile(path);
    // Covers missing and surplus operands, turn counts that are not whole numbers, and an unknown
    // flag. Where a path is given it names a readable JPEG, so exit 2 can only come from the
    // arguments.
    const QList<QStringList> calls{{"strip"},
                                   {"strip", path},
                                   {"strip", path, "a.jpg", "b.jpg"},
                                   {"bake", path},
                                   {"bake", path, "one"},
                                   {"bake", path, "1.5"},
                                   {"bake", path, "1", "--flip-x"},
                                   {"bake", path, "1", "extra"}};
    for (const QStringList& arguments : calls) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardError.contains("usage: calipra-cli " + arguments.first().toUtf8()))
            << result.standardError.toStdString();
    }
    EXPECT_EQ(test::TestImages::readFile(path), before);
}

} // namespace
} // namespace calipra

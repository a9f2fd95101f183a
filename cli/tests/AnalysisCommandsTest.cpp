/*
 * Tests the `quality` and `plan` commands from the outside: each test runs a command line through
 * runCli and checks the exit code, the JSON on standard output or the message on standard error.
 * The fixture gives each test a temporary folder of its own, where the test writes the images and
 * files that the command reads. The expected exit codes are 0 for a report, 1 for input that
 * cannot be used and 2 for a wrong number of arguments.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

class AnalysisCommands : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString writeImage(const QString& name, const QImage& image)
    {
        const QString path = m_dir.filePath(name);
        // EXPECT and not ASSERT, because the fatal form returns no value and does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    QString writeFile(const QString& relativePath, const QByteArray& contents = {})
    {
        const QString path = m_dir.filePath(relativePath);
        // Creates the parent folders, so that a path such as Photos/P001/a.jpg works in the empty
        // folder.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(contents);
        return path;
    }

    // Deletes the folder and its files when the fixture goes away after each test.
    QTemporaryDir m_dir;
};

TEST_F(AnalysisCommands, QualityPrintsTheReportWithItsSummary)
{
    QImage dark(2048, 1536, QImage::Format_RGB32);
    // One flat grey has no edges, so its sharpness is low as well; the test expects the photo to
    // be called dark but not blurry.
    dark.fill(QColor(20, 20, 20));
    const CliResult result = runCli({"quality", writeImage("dark.jpg", dark)});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject report = parseJson(result.standardOutput).object();
    // Brightness is a fraction of full white: 20 / 255 is about 0.078, with two grey levels of
    // slack because the image is saved as JPEG.
    EXPECT_NEAR(report["brightness"].toDouble(), 20.0 / 255.0, 2.0 / 255.0);
    EXPECT_LT(report["sharpness"].toDouble(), 2.4);
    EXPECT_FALSE(report["isBlurry"].toBool()) << "flagged for its exposure alone";
    EXPECT_TRUE(report["isDark"].toBool());
    EXPECT_FALSE(report["isBright"].toBool());
    EXPECT_TRUE(report["hasIssue"].toBool());
    EXPECT_EQ(report["summary"].toString(), QString::fromUtf8("This photo too dark \u2014 consider retaking."));
}

TEST_F(AnalysisCommands, QualityOfASharpPhotoHasAnEmptySummary)
{
    QImage checkerboard(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < checkerboard.height(); ++y) {
        // Makes squares of 2 by 2 pixels: at (1, 1) the sum is 0 and the pixel black, at (2, 0) it
        // is 1 and the pixel white.
        for (int x = 0; x < checkerboard.width(); ++x)
            checkerboard.setPixel(x, y, (x / 2 + y / 2) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    const CliResult result = runCli({"quality", writeImage("sharp.png", checkerboard)});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject report = parseJson(result.standardOutput).object();
    // Equals the variance of an image that is half 0 and half 255: each pixel lies 127.5 from the
    // mean of 127.5, which gives 16256.25. PNG keeps the pixels exact, which a JPEG would not.
    EXPECT_DOUBLE_EQ(report["sharpness"].toDouble(), 127.5 * 127.5);
    EXPECT_FALSE(report["hasIssue"].toBool());
    EXPECT_EQ(report["summary"].toString(), QString());
}

TEST_F(AnalysisCommands, PlanPrintsGroupsAndTotal)
{
    const QString p001 = writeFile("Photos/P001/a.jpg");
    const QString p002 = writeFile("Photos/P002/b.png");
    // Not among the expected images: four files are written, but the total is 3.
    writeFile("Photos/P002/.hidden.jpg");
    const QString loose = writeFile("Photos/loose.heic");
    // The path ends in a slash, yet the group of the loose file is still expected to be named
    // Photos.
    const CliResult result = runCli({"plan", m_dir.filePath("Photos/")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject plan = parseJson(result.standardOutput).object();
    EXPECT_EQ(plan["totalImages"].toInt(), 3);
    const QJsonArray groups = plan["groups"].toArray();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].toObject()["code"].toString(), "P001");
    EXPECT_EQ(groups[0].toObject()["images"].toArray(), QJsonArray{p001});
    EXPECT_EQ(groups[1].toObject()["code"].toString(), "P002");
    EXPECT_EQ(groups[1].toObject()["images"].toArray(), QJsonArray{p002});
    EXPECT_EQ(groups[2].toObject()["code"].toString(), "Photos");
    EXPECT_EQ(groups[2].toObject()["images"].toArray(), QJsonArray{loose});
}

TEST_F(AnalysisCommands, PlanOfAFolderWithoutImagesIsEmpty)
{
    writeFile("Empty/notes.txt");
    const CliResult result = runCli({"plan", m_dir.filePath("Empty")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject plan = parseJson(result.standardOutput).object();
    EXPECT_EQ(plan["totalImages"].toInt(), 0);
    EXPECT_TRUE(plan["groups"].toArray().isEmpty());
}

TEST_F(AnalysisCommands, UnreadableInputFailsWithAMessage)
{
    // Covers a file that is no image, two paths that do not exist, and a file where `plan` needs a
    // folder.
    const QStringList commands[] = {
        {"quality", writeFile("x.jpg", "not an image")},
        {"quality", m_dir.filePath("missing.jpg")},
        {"plan", m_dir.filePath("missing")},
        {"plan", writeFile("file.jpg")},
    };
    for (const QStringList& arguments : commands) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardOutput.isEmpty()) << arguments.join(' ').toStdString();
        // The second word is the path, and the message has to name its last part.
        EXPECT_TRUE(result.standardError.contains(QFileInfo(arguments[1]).fileName().toUtf8()))
            << result.standardError.toStdString();
    }
}

TEST_F(AnalysisCommands, WrongArgumentCountsPrintUsage)
{
    // None of these paths exist, so exit code 2 also shows that the count is checked before the
    // input is opened.
    const QStringList commands[] = {{"quality"}, {"quality", "a.jpg", "b.jpg"}, {"plan"}, {"plan", "a", "b"}};
    for (const QStringList& arguments : commands) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardError.contains("usage: calipra-cli " + arguments[0].toUtf8()))
            << result.standardError.toStdString();
    }
}

} // namespace

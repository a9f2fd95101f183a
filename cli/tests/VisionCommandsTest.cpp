/*
 * Runs the faces, classify and anonymise commands as a user would and checks their JSON, the image
 * they write and their exit codes. The photos come from the sample images installed with
 * scikit-image, and the expected positions and scores belong to those pictures. Environment
 * variables point the program at other model folders, so the same photo can be tried with a model
 * and without one.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The path is where Debian's Python packages are installed; without scikit-image there, the tests
// that use these photos fail.
QString samplePhoto(const char* name)
{
    return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/") + QLatin1String(name);
}

// Bad JSON is recorded as a failure but does not stop the test: the caller gets a null document,
// whose array and object are empty.
QJsonDocument parse(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

// Starts from the system's environment, so the program keeps its other settings and only the one
// variable differs.
QProcessEnvironment environmentWith(const QString& name, const QString& value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    return environment;
}

TEST(CliFaces, PrintsTheFaceWithItsBoxEyesAndYaw)
{
    const CliResult result = runCli({"faces", samplePhoto("astronaut.png")});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonArray faces = parse(result.standardOutput).array();
    ASSERT_EQ(faces.size(), 1);
    const QJsonObject face = faces.first().toObject();
    const QJsonObject box = face["boundingBox"].toObject();
    // The face is in the upper middle; y is measured from the bottom.
    EXPECT_NEAR(box["x"].toDouble() + box["width"].toDouble() / 2, 0.43, 0.03);
    // A centre at 0.76 from the bottom of this 512 pixel high photo is about 123 pixels from the
    // top, just below the eyes, which the anonymise test looks for at row 104.
    EXPECT_NEAR(box["y"].toDouble() + box["height"].toDouble() / 2, 0.76, 0.03);
    const QJsonObject keypoints = face["keypoints"].toObject();
    // QJsonObject returns its keys sorted, so the expected list must be in alphabetical order.
    EXPECT_EQ(keypoints.keys(), (QStringList{"leftEar", "leftEye", "mouth", "noseTip", "rightEar", "rightEye"}));
    EXPECT_EQ(keypoints["leftEye"].toArray().size(), 2);
    EXPECT_GT(face["confidence"].toDouble(), 0.9);
    // The default of 1.0 makes a missing yaw fail; the usual default of 0 would pass as a face
    // looking straight ahead.
    EXPECT_LT(std::abs(face["yaw"].toDouble(1.0)), 0.3);
}

// Without the face model no face could be found: an "anonymised" photo would show every eye.
TEST(CliFaces, AMissingFaceModelFailsAndNamesWhereItWasLookedFor)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString output = folder.filePath("barred.jpg");
    for (const QStringList& command : {QStringList{"faces", samplePhoto("astronaut.png")},
                                       QStringList{"anonymise", samplePhoto("astronaut.png"), output}}) {
        const CliResult result = runCli(command, {}, environmentWith("CALIPRA_FACE_MODEL_DIR", "/nonexistent/models"));
        EXPECT_EQ(result.exitCode, 1) << command.first().toStdString();
        EXPECT_TRUE(result.standardError.contains("face model")) << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.contains("/nonexistent/models")) << result.standardError.toStdString();
    }
    // The failed anonymise must not leave a picture behind that could be taken for a barred one.
    EXPECT_FALSE(QFile::exists(output));
}

TEST(CliClassify, ScoresEveryPhotoSlotWithoutAModel)
{
    const CliResult portrait = runCli({"classify", samplePhoto("astronaut.png")}, {},
                                      environmentWith("CALIPRA_MODEL_DIR", "/nonexistent/models"));

    ASSERT_EQ(portrait.exitCode, 0) << portrait.standardError.toStdString();
    const QJsonObject scores = parse(portrait.standardOutput).object();
    EXPECT_EQ(scores.size(), 10);
    EXPECT_GT(scores["frontalSmiling"].toDouble(), 0.5);
}

TEST(CliClassify, UsesTheModelInTheModelFolder)
{
    QTemporaryDir models;
    ASSERT_TRUE(models.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALIPRA_TEST_SLOT_MODEL), models.filePath("slot_classifier.onnx")));
    QFile labels(models.filePath("slot_classifier.labels"));
    ASSERT_TRUE(labels.open(QIODevice::WriteOnly));
    // One label for each line. Of the four, only the first two come out as slots below, under the
    // names intraoralOpenBite and occlusalLower.
    labels.write("intraoral open bite\nintraoral lower occlusal\nx\ny\n");
    // Closing writes out the buffered labels before the other process reads them.
    labels.close();

    const CliResult result
        = runCli({"classify", samplePhoto("astronaut.png")}, {}, environmentWith("CALIPRA_MODEL_DIR", models.path()));

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject scores = parse(result.standardOutput).object();
    EXPECT_EQ(scores.keys(), (QStringList{"intraoralOpenBite", "occlusalLower"}));
    // The model's 0.7, weighed by the odds of a clinical photo that the portrait's face gives it: what
    // its scores without the model add up to.
    const CliResult withoutModel = runCli({"classify", samplePhoto("astronaut.png")}, {},
                                          environmentWith("CALIPRA_MODEL_DIR", "/nonexistent/models"));
    // Adds up the slot scores of the run without a model. If they came to 0.95, the open bite
    // score would have to be 0.7 * 0.95 = 0.665.
    double clinical = 0;
    for (const QJsonValue& score : parse(withoutModel.standardOutput).object())
        clinical += score.toDouble();
    // Makes sure the portrait still counts as clinical; with a sum near 0 the comparison below
    // would hold for almost any small score.
    EXPECT_GT(clinical, 0.9);
    EXPECT_NEAR(scores["intraoralOpenBite"].toDouble(), 0.7 * clinical, 1e-6);
}

TEST(CliAnonymise, WritesABarredJpegOfTheSameSizeWithoutTheSourcesText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString output = folder.filePath("anonymised.jpg");

    const CliResult result = runCli({"anonymise", samplePhoto("astronaut.png"), output});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QProcess exiftool;
    // Comment is asked for by name, so its absence from the answer means that the file has none.
    // With -json, exiftool prints an array with one object for each file.
    exiftool.start("exiftool", {"-json", "-FileType", "-ImageWidth", "-ImageHeight", "-Comment", output});
    ASSERT_TRUE(exiftool.waitForFinished(30000));
    const QJsonObject tags = parse(exiftool.readAllStandardOutput()).array().first().toObject();
    EXPECT_EQ(tags["FileType"].toString(), "JPEG");
    EXPECT_EQ(tags["ImageWidth"].toInt(), 512);
    EXPECT_EQ(tags["ImageHeight"].toInt(), 512);
    // The source PNG carries a text comment, which must not travel into the anonymised copy.
    EXPECT_FALSE(tags.contains("Comment"));
    // The eyes, at about (204, 104) and (247, 104), are black.
    const QImage written(output);
    // Reading pixels needs a loaded image, so the test stops here if the JPEG cannot be decoded.
    ASSERT_FALSE(written.isNull());
    // JPEG is lossy, so a black bar may not come back as exactly 0; a grey value below 16 is
    // accepted.
    for (const QPoint eye : {QPoint(204, 104), QPoint(247, 104)})
        EXPECT_LT(qGray(written.pixel(eye)), 16) << eye.x();
}

TEST(CliVisionErrors, UnreadableFilesFailAndWrongArgumentsAreUsageErrors)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notAnImage = folder.filePath("notes.jpg");
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();

    // Covers input that cannot be decoded, input that does not exist and, with a proper photo, an
    // output folder that does not exist.
    for (const QStringList& arguments :
         {QStringList{"faces", notAnImage}, QStringList{"classify", folder.filePath("missing.png")},
          QStringList{"anonymise", notAnImage, folder.filePath("out.jpg")},
          QStringList{"anonymise", samplePhoto("coffee.png"), folder.filePath("no/such/folder/out.jpg")}}) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.standardError.contains("calipra-cli:")) << arguments.join(' ').toStdString();
    }
    // Anonymising the undecodable file was given this path and must not have created it.
    EXPECT_FALSE(QFile::exists(folder.filePath("out.jpg")));
    // Covers too few and too many arguments. The files a and b are not created here, yet the code
    // is 2 and not 1: the number of arguments is judged before a file's absence.
    for (const QStringList& arguments :
         {QStringList{"faces"}, QStringList{"classify", "a", "b"}, QStringList{"anonymise", samplePhoto("coffee.png")}})
        EXPECT_EQ(runCli(arguments).exitCode, 2) << arguments.join(' ').toStdString();
}

} // namespace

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

// Points the model folder at a path that does not exist, so the expected figures do not depend on
// a model installed on the machine.
QProcessEnvironment withoutModel()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
    return environment;
}

const QDir sharedPhotos(QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral"));

// A shared photo ("patient1-buccalLeft.png") copied to PATIENT/NAME under the root, mirrored when asked.
void copyPhoto(const QTemporaryDir& root, const QString& source, const QString& target, bool upsideDown = false,
               bool sideways = false)
{
    ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(root.filePath(target)).path()));
    QImage photo(sharedPhotos.filePath(source));
    ASSERT_FALSE(photo.isNull()) << source.toStdString();
    ASSERT_TRUE(photo.mirrored(sideways, upsideDown).save(root.filePath(target)));
}

// Each shared patient a folder, each photo named by its slot, buccal views mirrored when asked (as a
// practice files the views it takes through a mirror).
void copyPatients(const QTemporaryDir& root, bool buccalsMirrored = false)
{
    for (const QString& name : sharedPhotos.entryList({"*.png"})) {
        copyPhoto(root, name, name.section('-', 0, 0) + "/" + name.section('-', 1), false,
                  buccalsMirrored && name.contains("buccal"));
    }
}

QJsonObject evaluation(const QTemporaryDir& root, const QStringList& mode = {})
{
    const CliResult result = runCli(QStringList{"sort-eval", root.path(), "--json"} + mode, {}, withoutModel());
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return parseJson(result.standardOutput).object();
}

// The photo's predicted slot, or with "slot" the slot it belongs in.
std::string verdictFor(const QJsonObject& report, const QString& path, const char* field = "predicted")
{
    for (const QJsonValue& verdict : report["verdicts"].toArray()) {
        if (verdict["path"].toString().endsWith(path))
            return verdict[field].toString().toStdString();
    }
    return "no verdict";
}

// Two patients' five intraoral views: the cold start's best slot is right for every one, and so with
// each patient sorted with the other filed; what is placed is placed right, the rest waits in the
// tray, and the reliability table accounts for every photo.
TEST(CliSortEval, ReportsAccuracyCalibrationTheTrayAndSeriesPlacement)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    copyPatients(root);

    for (const QStringList& mode : {QStringList{}, QStringList{"--learn"}}) {
        SCOPED_TRACE(mode.join(' ').toStdString());
        const QJsonObject report = evaluation(root, mode);

        EXPECT_EQ(report["photos"].toInt(), 10);
        EXPECT_EQ(report["correct"].toInt(), 10);
        EXPECT_EQ(report["accuracy"].toDouble(), 1.0);
        EXPECT_EQ(report["placedAccuracy"].toDouble(), 1.0);
        EXPECT_NEAR(report["seriesPlacedRight"].toDouble() + report["seriesKeptInTray"].toDouble(), 1.0, 1e-9);
        EXPECT_EQ(report["perSlot"].toObject().size(), 12);
        EXPECT_EQ(report["perSlot"].toObject()["buccalLeft"].toObject(),
                  (QJsonObject{{"photos", 2}, {"precision", 1.0}, {"recall", 1.0}}));
        EXPECT_EQ(report["confusion"].toObject()["occlusalUpper"].toObject(), (QJsonObject{{"occlusalUpper", 2}}));
        int banded = 0;
        for (const QJsonValue& band : report["calibration"].toArray()) {
            banded += band["photos"].toInt();
            if (band["photos"].toInt() > 0) {
                EXPECT_GE(band["predicted"].toDouble(), band["from"].toDouble());
                EXPECT_LE(band["predicted"].toDouble(), band["to"].toDouble());
            }
        }
        EXPECT_EQ(banded, 10);
        EXPECT_GT(report["calibrationFit"].toObject()["slope"].toDouble(), 0.0);
        EXPECT_TRUE(report["calibrationFit"].toObject().contains("offset"));
    }
    const CliResult text = runCli({"sort-eval", root.path()}, {}, withoutModel());
    EXPECT_TRUE(text.standardOutput.startsWith("photos 10, top-1 right 10 (100.0%)"))
        << text.standardOutput.toStdString();
}

// A practice that files its buccal views mirrored: the cold start takes each for the other side, and
// with the other patient filed the practice's habit wins.
TEST(CliSortEval, LearningFromTheOtherPatientsCorrectsWhatTheColdStartGetsWrong)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    copyPatients(root, true);

    const QJsonObject cold = evaluation(root);
    const QJsonObject learned = evaluation(root, {"--learn"});

    EXPECT_LE(cold["correct"].toInt(), 6);
    EXPECT_GE(learned["correct"].toInt(), 9);
    EXPECT_EQ(learned["perSlot"].toObject()["buccalLeft"].toObject()["recall"].toDouble(), 1.0);
}

// One patient's two stages are one patient, whatever the files are named: the photo held out never
// learns from its twin at the other stage, here filed under a wrong slot, which would otherwise
// outvote everything else. The twins are a mirror image, which no other photo is alike.
TEST(CliSortEval, APatientsOwnPhotosNeverTeachItsHeldOutPhotos)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    copyPatients(root);
    copyPhoto(root, "patient1-occlusalUpper.png", "patient1/T0-occlusalUpper.png", false, true);
    copyPhoto(root, "patient1-occlusalUpper.png", "patient1/T1-buccalRight.png", false, true);

    const QJsonObject report = evaluation(root, {"--learn"});

    EXPECT_EQ(report["photos"].toInt(), 12);
    EXPECT_EQ(verdictFor(report, "patient1/T0-occlusalUpper.png"), "occlusalUpper");
}

// Each photo is joined by the copies a practice's other habits would give: a mirrored right-hand view
// is a left-hand one, an occlusal view is also stored turned half way, and each patient's copies are
// sorted as their own series.
TEST(CliSortEval, TransformedCopiesBelongInTheSlotTheirChangeLeadsTo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    copyPhoto(root, "patient1-buccalLeft.png", "patient1/buccalLeft.png");
    copyPhoto(root, "patient1-occlusalUpper.png", "patient1/occlusalUpper.png");

    const QJsonObject report = evaluation(root, {"--transformed"});

    EXPECT_EQ(report["photos"].toInt(), 2 + 7 + 8);
    EXPECT_EQ(verdictFor(report, "buccalLeft.png (mirrored)", "slot"), "buccalRight");
    EXPECT_EQ(verdictFor(report, "buccalLeft.png (upsidedown)", "slot"), "buccalLeft");
    EXPECT_EQ(verdictFor(report, "occlusalUpper.png (turnedhalfway)", "slot"), "occlusalUpper");
    EXPECT_EQ(verdictFor(report, "occlusalUpper.png (mirrored)", "slot"), "occlusalUpper");
    EXPECT_EQ(report["perSlot"].toObject()["buccalRight"].toObject()["photos"].toInt(), 1);
}

// One patient with the same photos at two stages, buccal views mirrored as the cold start does not
// expect: held out, each stage has no other patient to learn from, so learning changes nothing. Were
// one stage to teach the other, the mirrored buccals would come out right.
TEST(CliSortEval, LearningNeverUsesTheHeldOutPatientsOtherStage)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const QString& name : sharedPhotos.entryList({"patient1-*.png"})) {
        for (const char* stage : {"T0-", "T1-"})
            copyPhoto(root, name, "patient1/" + QString::fromLatin1(stage) + name.section('-', 1), false,
                      name.contains("buccal"));
    }

    const QJsonObject cold = evaluation(root);
    const QJsonObject learned = evaluation(root, {"--learn"});

    ASSERT_EQ(cold["photos"].toInt(), 10);
    ASSERT_EQ(cold["perSlot"].toObject()["buccalLeft"].toObject()["recall"].toDouble(), 0.0)
        << "the cold start already knew mirrored buccal views";
    EXPECT_EQ(learned["correct"].toInt(), cold["correct"].toInt());
    EXPECT_EQ(learned["perSlot"].toObject()["buccalLeft"].toObject()["recall"].toDouble(), 0.0);
}

// A file that cannot be decoded is a photo auto-sort failed on, not one left out of the count.
TEST(CliSortEval, AFileItCannotReadCountsAsWrong)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    copyPhoto(root, "patient1-occlusalUpper.png", "patient1/occlusalUpper.png");
    QFile damaged(root.filePath("patient1/buccalLeft.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a photo");
    damaged.close();

    const QJsonObject report = evaluation(root);

    EXPECT_EQ(report["photos"].toInt(), 2);
    EXPECT_EQ(report["unreadable"].toInt(), 1);
    EXPECT_EQ(report["correct"].toInt(), 1);
    EXPECT_EQ(report["accuracy"].toDouble(), 0.5);
    EXPECT_EQ(verdictFor(report, "patient1/buccalLeft.png"), "");
}

TEST(CliSortEval, RefusesAFolderWithoutLabelledPhotosAndBadArguments)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // An empty file is enough here, since its name matches no slot.
    QFile unlabelled(root.filePath("holiday.png"));
    ASSERT_TRUE(unlabelled.open(QIODevice::WriteOnly));
    unlabelled.close();

    // Exit code 1 stands for a folder that cannot be evaluated, 2 for a wrong number of arguments.
    EXPECT_EQ(runCli({"sort-eval", root.path()}).exitCode, 1);
    EXPECT_EQ(runCli({"sort-eval", root.filePath("missing")}).exitCode, 1);
    EXPECT_EQ(runCli({"sort-eval"}).exitCode, 2);
    EXPECT_EQ(runCli({"sort-eval", root.path(), root.path()}).exitCode, 2);
}

} // namespace

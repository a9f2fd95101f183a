/*
 * Runs sort-eval on a folder tree whose file names carry the right answers, and checks the figures
 * it reports. The first test builds the tree from sample photos and reads the JSON report with and
 * without --learn, then the first line of the plain text. The second checks that unusable folders
 * and wrong arguments end with different exit codes.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

// Two patients' five intraoral views, each patient a folder, each photo named by its slot: the cold
// start places every one, and so does every patient sorted with the other filed.
TEST(CliSortEval, ReportsAccuracyPerSlotFiguresTheConfusionAndSeriesPlacement)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir photos(QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral"));
    for (const QString& name : photos.entryList({"*.png"})) {
        // The part before the first dash names the patient and the rest names the file:
        // "p1-buccalLeft.png" becomes "p1/buccalLeft.png". Creating a folder that already exists
        // also succeeds, so later photos of a patient pass.
        const QString patient = name.section('-', 0, 0);
        ASSERT_TRUE(QDir(root.path()).mkpath(patient));
        ASSERT_TRUE(QFile::copy(photos.filePath(name), root.filePath(patient + "/" + name.section('-', 1))));
    }

    for (const QStringList& mode : {QStringList{}, QStringList{"--learn"}}) {
        const CliResult result = runCli(QStringList{"sort-eval", root.path(), "--json"} + mode, {}, withoutModel());

        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QJsonObject report = parseJson(result.standardOutput).object();
        EXPECT_EQ(report["photos"].toInt(), 10);
        EXPECT_EQ(report["correct"].toInt(), 10) << mode.join(' ').toStdString();
        EXPECT_EQ(report["accuracy"].toDouble(), 1.0);
        EXPECT_EQ(report["seriesPlacedRight"].toDouble(), 1.0);
        // Precision 1.0 means no other view was taken for this slot, and recall 1.0 that neither
        // patient's photo missed it.
        EXPECT_EQ(report["perSlot"].toObject()["buccalLeft"].toObject(),
                  (QJsonObject{{"precision", 1.0}, {"recall", 1.0}}));
        // One photo from each patient gives 2. Comparing the whole object also fails on a further
        // key, which would be a mix-up with another slot.
        EXPECT_EQ(report["confusion"].toObject()["occlusalUpper"].toObject(), (QJsonObject{{"occlusalUpper", 2}}));
    }
    const CliResult text = runCli({"sort-eval", root.path()}, {}, withoutModel());
    EXPECT_TRUE(text.standardOutput.startsWith("photos 10, top-1 right 10 (100.0%)"))
        << text.standardOutput.toStdString();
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

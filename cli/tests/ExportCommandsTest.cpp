#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// calipra-cli exporting a library of its own with one photo at T0.
class CliExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_EQ(run({ "patients", "add", "P1" }).exitCode, 0);
        ASSERT_EQ(run({ "import", "P1", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png", "--slot",
                          "frontalRest" })
                      .exitCode,
            0);
    }

    CliResult run(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        return runCli(
            QStringList { "--data-dir", path("library"), "--settings", path("settings.json") } + arguments,
            {}, environment);
    }

    [[nodiscard]] QString path(const QString& name) const { return m_root.filePath(name); }

    // Empty while no setting was ever stored.
    [[nodiscard]] QByteArray settingsText() const
    {
        QFile settings(path("settings.json"));
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
};

TEST_F(CliExports, WritesEachKindWhereAsked)
{
    for (const char* kind : { "abo", "sheet-png", "sheet-pdf", "report", "slides", "print-pdf" }) {
        const QString out = path(QString(kind) + ".out");
        const CliResult result = run({ "export", kind, "P1", out, "--stage", "T0" });
        EXPECT_EQ(result.exitCode, 0) << kind << ": " << result.standardError.toStdString();
        EXPECT_TRUE(QFileInfo(out).size() > 0) << kind;
    }
    EXPECT_EQ(QImageReader(path("abo.out")).size(), QSize(2480, 3508));
    EXPECT_EQ(QImageReader(path("sheet-png.out")).size(), QSize(1600, 1131));
    EXPECT_EQ(run({ "export", "before-after", "P1", "T0", "T1", path("ba.pdf") }).exitCode, 0);
}

TEST_F(CliExports, ReportsTheModelsMessageAndUsageErrors)
{
    const CliResult none = run({ "export", "before-after", "P1", "T7", "T8", path("ba.pdf") });
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.standardError.contains("No photos for those stages yet."));
    EXPECT_EQ(run({ "export", "gif", "P1", path("x") }).exitCode, 2);
    EXPECT_EQ(run({ "export", "abo", "NOBODY", path("x.jpg") }).exitCode, 1);
}

// The option is never written to the settings, which a killed run could not have put back.
TEST_F(CliExports, LandscapeHoldsForOneRunOnly)
{
    const QByteArray settingsBefore = settingsText();
    ASSERT_EQ(run({ "export", "abo", "P1", "--landscape", "-o", path("wide.jpg") }).exitCode, 0);
    EXPECT_EQ(settingsText(), settingsBefore);
    EXPECT_EQ(QImageReader(path("wide.jpg")).size(), QSize(3508, 2480));
    ASSERT_EQ(run({ "export", "abo", "P1", "-o", path("tall.jpg") }).exitCode, 0);
    EXPECT_EQ(QImageReader(path("tall.jpg")).size(), QSize(2480, 3508));
}

TEST_F(CliExports, BatchesWriteOneFileASeriesAndPrintTheSummary)
{
    ASSERT_TRUE(QDir().mkpath(path("all")));
    const CliResult all = run({ "export", "batch-all", path("all") });
    ASSERT_EQ(all.exitCode, 0) << all.standardError.toStdString();
    EXPECT_EQ(QDir(path("all")).entryList(QDir::Files), QStringList { "P1_T0.pdf" });

    ASSERT_TRUE(QDir().mkpath(path("chosen")));
    const CliResult chosen = run({ "export", "batch", path("chosen"), "P1" });
    ASSERT_EQ(chosen.exitCode, 0) << chosen.standardError.toStdString();
    EXPECT_TRUE(chosen.standardOutput.startsWith("Exported 1 ABO record"));
    EXPECT_EQ(QDir(path("chosen")).entryList(QDir::Files), QStringList { "P1_T0_ABO.jpg" });

    EXPECT_EQ(run({ "export", "batch", path("missing-folder"), "P1" }).exitCode, 1);
    EXPECT_EQ(run({ "export", "batch", path("chosen"), "NOBODY" }).exitCode, 1);

    // Nothing to export is a failure with the reason, not a batch.
    ASSERT_EQ(run({ "patients", "add", "EMPTY" }).exitCode, 0);
    const CliResult empty = run({ "export", "batch", path("chosen"), "EMPTY" });
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.standardError.contains("No series with photos to export.")) << empty.standardError.toStdString();
}

} // namespace

/*
 * Checks a batch export from file naming to the bytes on disk. Each item's code and stage are
 * cleaned and joined into a name, BatchFileNamer numbers repeats, and the caller's render function
 * supplies the content written to the folder. The cleaning and numbering rules are tested alone
 * first, then the BatchExport fixture runs whole exports in a temporary folder, including failures
 * in rendering and writing.
 */
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Batch/BatchExportError.h"
#include "CalipraKit/Batch/BatchFileNamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace calipra {
namespace {

struct CleanCase {
    const char* name;
    QString input;
    QString sanitised;
    QString fileSafe;
};

class FileNameCleaning : public ::testing::TestWithParam<CleanCase> { };

TEST_P(FileNameCleaning, SanitiseKeepsSpacesFileSafeTrimsThem)
{
    EXPECT_EQ(BatchExporter::sanitise(GetParam().input), GetParam().sanitised);
    EXPECT_EQ(BatchExporter::fileSafe(GetParam().input), GetParam().fileSafe);
}

// Each unsafe character becomes one dash, so the length is kept, but blank input becomes
// "untitled". Replacement comes before trimming: "\tP1 " turns into "-P1 " and then "-P1", whereas
// trimming first would have lost the tab and given "P1".
INSTANTIATE_TEST_SUITE_P(
    Codes, FileNameCleaning,
    ::testing::Values(
        CleanCase{"Slash", "P12/3", "P12-3", "P12-3"}, CleanCase{"ColonAndBackslash", "a:b\\c", "a-b-c", "a-b-c"},
        CleanCase{"SlashAndColon", "A/B:1", "A-B-1", "A-B-1"}, CleanCase{"OnlyUnsafe", "???", "---", "---"},
        CleanCase{"EveryUnsafeCharacter", "/\\:*?\"<>|", "---------", "---------"},
        CleanCase{"Empty", "", "untitled", "untitled"}, CleanCase{"OnlySpacesAndTabs", " \t  ", "untitled", "untitled"},
        CleanCase{"SurroundingSpaces", " P1 ", " P1 ", "P1"}, CleanCase{"TabsInsideACode", "\tP1 ", "-P1 ", "-P1"},
        CleanCase{"ControlCharacters", "P\n1\x7f", "P-1-", "P-1-"},
        // A right-to-left override could disguise the file's real extension.
        CleanCase{"FormatCharacter", QString::fromUtf8("P1\u202Egpj"), "P1-gpj", "P1-gpj"},
        CleanCase{"OtherTextKept", QString::fromUtf8("Zoë 3 (b)"), QString::fromUtf8("Zoë 3 (b)"),
                  QString::fromUtf8("Zoë 3 (b)")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Counting goes by name and extension together: the jpg neither receives a number nor uses one up,
// so the next pdf is (3).
TEST(BatchFileNamer, NumbersRepeatsFromTwoAndKeepsExtensionsApart)
{
    BatchFileNamer namer;
    EXPECT_EQ(namer.take("P1_T0", "pdf"), "P1_T0.pdf");
    EXPECT_EQ(namer.take("P1_T0", "pdf"), "P1_T0 (2).pdf");
    EXPECT_EQ(namer.take("P1_T0", "jpg"), "P1_T0.jpg");
    EXPECT_EQ(namer.take("P1_T0", "pdf"), "P1_T0 (3).pdf");
}

// Each call makes new identifiers, so items with equal code and stage still belong to different
// series.
Series seriesAt(const QString& stage)
{
    return Series{QUuid::createUuid(), QUuid::createUuid(), SeriesStage{stage}, Timestamp{0}, {}, {}};
}

BatchExportItem item(const QString& code, const QString& stage)
{
    const Series series = seriesAt(stage);
    return BatchExportItem{code, series.stage, series};
}

// Uses the stage label as the file's content, so a test can tell which stage a file was rendered
// from.
QByteArray stageBytes(const Series& series)
{
    return series.stage.rawValue.toUtf8();
}

class BatchExport : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    [[nodiscard]] QStringList fileNames() const { return QDir(m_folder.path()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir m_folder;
};

// "A/B" and "A:B" differ as codes but both clean to "A-B", so repeats have to be detected on the
// cleaned name. The returned paths follow the order of the items, which is why index 3 is the file
// for "A:B".
TEST_F(BatchExport, WritesOneFilePerItemWithDistinctNamesInItemOrder)
{
    const QList<BatchExportItem> items{item("P1", "T0"), item("P1", "T0"), item("A/B", "T1"), item("A:B", "T1"),
                                       item("P1", "T0")};
    const QStringList written = BatchExporter::exportBatch(items, m_folder.path(), "pdf", stageBytes);

    QStringList names;
    for (const QString& path : written)
        names.append(QFileInfo(path).fileName());
    EXPECT_EQ(names, (QStringList{"P1_T0.pdf", "P1_T0 (2).pdf", "A-B_T1.pdf", "A-B_T1 (2).pdf", "P1_T0 (3).pdf"}));
    QFile second(written.at(3));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "T1");
}

TEST_F(BatchExport, ReplacesAFileOfTheSameNameFromBefore)
{
    QFile old(m_folder.filePath("P1_T0.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("an older, longer file") > 0);
    old.close();
    BatchExporter::exportBatch({item("P1", "T0")}, m_folder.path(), "pdf", stageBytes);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The new content is shorter than the old on purpose: without truncation the file would read
    // "T0 older, longer file".
    EXPECT_EQ(old.readAll(), "T0");
}

// The slashes in the stage become dashes while the dots stay; with no separator left, they are
// only part of a file name.
TEST_F(BatchExport, StageLabelCannotLeadOutOfTheFolder)
{
    const QStringList written
        = BatchExporter::exportBatch({item("P1", "../../T0")}, m_folder.path(), "pdf", stageBytes);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(QFileInfo(written.first()).absolutePath(), QFileInfo(m_folder.path()).absoluteFilePath());
    EXPECT_EQ(fileNames(), QStringList{"P1_..-..-T0.pdf"});
}

TEST_F(BatchExport, RenderFailureStopsAndKeepsWhatWasWritten)
{
    int calls = 0;
    const auto failingSecond = [&calls](const Series& series) {
        // The second item fails before P3 is rendered. P1's file stays, and P2 leaves no file
        // behind, not even an empty one.
        if (++calls == 2)
            throw std::runtime_error("cannot render");
        return stageBytes(series);
    };
    const QList<BatchExportItem> items{item("P1", "T0"), item("P2", "T0"), item("P3", "T0")};
    EXPECT_THROW(BatchExporter::exportBatch(items, m_folder.path(), "pdf", failingSecond), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fileNames(), QStringList{"P1_T0.pdf"});
}

// The export does not create a missing folder. The error carries the full path of the file it
// could not write, not just the folder.
TEST_F(BatchExport, UnwritableFolderThrowsWithThePath)
{
    const QString folder = m_folder.filePath("missing");
    try {
        BatchExporter::exportBatch({item("P1", "T0")}, folder, "pdf", stageBytes);
        FAIL() << "writing into a missing folder must fail";
    } catch (const BatchExportError& error) {
        EXPECT_EQ(error.path(), QDir(folder).filePath("P1_T0.pdf"));
    }
}

} // namespace
} // namespace calipra

#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ostream>

namespace {

struct PaperCase {
    const char* kind;
    const char* paper;
    bool landscape;
    // Every page's size as pdfinfo reads it.
    const char* pageSize;
};

void PrintTo(const PaperCase& page, std::ostream* out)
{
    *out << page.kind << " on " << page.paper << (page.landscape ? " landscape" : " portrait");
}

std::string caseName(const ::testing::TestParamInfo<PaperCase>& info)
{
    return (QString::fromLatin1(info.param.kind).remove('-') + info.param.paper
            + (info.param.landscape ? "Landscape" : "Portrait"))
        .toStdString();
}

// A patient with photos at two stages, as every page kind needs.
class PaperPages : public CliLibrary, public ::testing::WithParamInterface<PaperCase> {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        for (const char* stage : {"T0", "T1"}) {
            for (const auto& [file, slot] :
                 {std::pair("/usr/lib/python3/dist-packages/skimage/data/astronaut.png", "frontalRest"),
                  std::pair(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalLeft.png", "buccalLeft")}) {
                const CliResult imported = run({"import", "P1", file, "--slot", slot, "--stage", stage});
                ASSERT_EQ(imported.exitCode, 0) << imported.standardError.toStdString();
            }
        }
    }

    [[nodiscard]] QString path(const QString& name) const { return outsideFile(name); }
};

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "595 x 842" for each page.
QStringList pageSizes(const QString& pdf)
{
    QStringList sizes;
    static const QRegularExpression line(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+ x [\d.]+) pts)"));
    for (auto match = line.globalMatch(output("pdfinfo", {"-f", "1", "-l", "999", pdf})); match.hasNext();)
        sizes.append(match.next().captured(1));
    return sizes;
}

// The smallest text line's height in points at print size, from the word boxes pdftotext reads; a
// word's box is about 1.16 times its font's size.
double smallestWordHeight(const QString& pdf)
{
    double smallest = 1e9;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re"));
    for (auto match = word.globalMatch(output("pdftotext", {"-bbox", pdf, "-"})); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        smallest = std::min(smallest, found.captured(2).toDouble() - found.captured(1).toDouble());
    }
    return smallest;
}

// GIVEN a paper and an orientation WHEN a page export is made THEN every page is that paper, and no
// text on it is smaller than 8 points at print size.
TEST_P(PaperPages, FollowThePaperWithReadableText)
{
    const PaperCase& page = GetParam();
    const QString pdf = path(QStringLiteral("%1.pdf").arg(page.kind));
    QStringList arguments{"export", page.kind, "P1"};
    if (QString(page.kind) == "before-after")
        arguments << "T0"
                  << "T1";
    arguments << "--paper" << page.paper << "-o" << pdf;
    if (page.landscape)
        arguments << "--landscape";
    const CliResult exported = run(arguments);
    ASSERT_EQ(exported.exitCode, 0) << exported.standardError.toStdString();

    const QStringList sizes = pageSizes(pdf);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& size : sizes)
        EXPECT_EQ(size, page.pageSize);
    EXPECT_GE(smallestWordHeight(pdf), 8 * 1.13);
}

// The sheet is laid out on the paper's larger sibling (A3, or Tabloid), always landscape.
INSTANTIATE_TEST_SUITE_P(
    EveryPageKind, PaperPages,
    ::testing::Values(
        PaperCase{"report", "A4", false, "595 x 842"}, PaperCase{"report", "A4", true, "842 x 595"},
        PaperCase{"report", "Letter", false, "612 x 792"}, PaperCase{"report", "Letter", true, "792 x 612"},
        PaperCase{"print-pdf", "A4", false, "595 x 842"}, PaperCase{"print-pdf", "A4", true, "842 x 595"},
        PaperCase{"print-pdf", "Letter", false, "612 x 792"}, PaperCase{"print-pdf", "Letter", true, "792 x 612"},
        PaperCase{"before-after", "A4", false, "595 x 842"}, PaperCase{"before-after", "A4", true, "842 x 595"},
        PaperCase{"before-after", "Letter", false, "612 x 792"}, PaperCase{"before-after", "Letter", true, "792 x 612"},
        PaperCase{"slides", "A4", false, "595 x 842"}, PaperCase{"slides", "A4", true, "842 x 595"},
        PaperCase{"slides", "Letter", false, "612 x 792"}, PaperCase{"slides", "Letter", true, "792 x 612"},
        PaperCase{"sheet-pdf", "A4", false, "1190 x 842"}, PaperCase{"sheet-pdf", "Letter", true, "1224 x 792"}),
    caseName);

} // namespace

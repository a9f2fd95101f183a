/*
 * Exports patient reports to PDF, reads them back and checks page count, page size, text positions
 * and rendered pixels. The tests start from fullReport and change the fields they are about. The
 * helper written uses a single path, so a second export in a test replaces the first, and anything
 * to be compared is measured before that. Pixels and text boxes count down from the top of the
 * page, while some layout figures count up from the bottom: a height y there is 842 - y here on a
 * portrait page.
 */
#include "Calipra/Export/PatientReportExporter.h"
#include "CalipraKit/Files/FileSystemError.h"

#include "ExportTestSupport.h"

#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtMath>

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing;

// A4 in PDF points, rounded to whole numbers.
constexpr QSizeF kPortrait{595, 842};
constexpr QSizeF kLandscape{842, 595};
const QString kFooter = QStringLiteral("Not a medical device \u00b7 for clinical photo organisation only.");

// An upright A4 shape in one flat colour, so that a single pixel tells the record from the white
// page.
QImage caseRecord()
{
    return solidImage(2480, 3508, Qt::blue);
}

// Fills every part of the cover; a stage count of 0 gives a report with the cover alone. The
// records are callables, which lets a test swap in one that has no image to give.
PatientReportContent fullReport(int stageCount)
{
    PatientReportContent content{"P001",
                                 QStringLiteral("Jane Doe"),
                                 QStringLiteral("DOB 12 Mar 2010 \u00b7 15 yrs"),
                                 QStringLiteral("Crossbite on the left."),
                                 {},
                                 QStringLiteral("Smile Clinic"),
                                 solidImage(400, 100, Qt::green)};
    for (int i = 0; i < stageCount; ++i)
        content.stages.append(
            ReportStage{QStringLiteral("P001  \u00b7  T%1").arg(i), [] { return std::optional(caseRecord()); }});
    return content;
}

class PatientReportExport : public ExportFolderTest {
protected:
    [[nodiscard]] QString path() const { return filePath("P001-report.pdf"); }
    [[nodiscard]] PdfFile written(const PatientReportContent& content, QSizeF pageSize = kPortrait) const
    {
        // A failed export is recorded but doesn't stop the test, so the returned file may not have
        // loaded.
        EXPECT_TRUE(PatientReportExporter::exportPDF(content, path(), pageSize));
        return PdfFile(path());
    }
};

struct PagesCase {
    const char* name;
    QSizeF pageSize;
    int stageCount;
};

class PatientReportPages : public PatientReportExport, public ::testing::WithParamInterface<PagesCase> { };

TEST_P(PatientReportPages, CoverThenOnePagePerStage)
{
    const PdfFile pdf = written(fullReport(GetParam().stageCount), GetParam().pageSize);
    ASSERT_TRUE(pdf.loaded());
    ASSERT_EQ(pdf.pageCount(), 1 + GetParam().stageCount);
    for (int page = 0; page < pdf.pageCount(); ++page)
        EXPECT_EQ(pdf.pageSize(page), GetParam().pageSize) << "page " << page;
    EXPECT_TRUE(pdf.text(0).contains("PATIENT RECORD"));
    EXPECT_TRUE(pdf.text(1).isEmpty()) << "the record carries its own title";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, PatientReportPages,
    ::testing::Values(
        PagesCase { "PortraitThreeStages", kPortrait, 3 }, PagesCase { "LandscapeOneStage", kLandscape, 1 }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(PatientReportExport, LandscapeRecordFitsInsideTheInsetPage)
{
    const PdfFile pdf = written(fullReport(1), kLandscape);
    const QImage page = pdf.render(1);
    // 794 × 547 available: the A4 record is 547 high and 386.7 wide, x 227.6 to 614.4.
    EXPECT_TRUE(isColour(page, 230, 300, Qt::blue));
    EXPECT_TRUE(isColour(page, 612, 300, Qt::blue));
    // The record's height runs from 24 to 571, so 26 and 569 lie just inside it and 21, checked
    // below, just above it.
    EXPECT_TRUE(isColour(page, 420, 26, Qt::blue));
    EXPECT_TRUE(isColour(page, 420, 569, Qt::blue));
    EXPECT_NEAR(greyAt(page, 224, 300), 1.0, 0.01);
    EXPECT_NEAR(greyAt(page, 618, 300), 1.0, 0.01);
    EXPECT_NEAR(greyAt(page, 420, 21), 1.0, 0.01);
}

TEST_F(PatientReportExport, StageWithoutRecordIsABlankPage)
{
    PatientReportContent content = fullReport(1);
    // A stage that yields no image keeps its page, so the count is still the cover plus one page
    // per stage.
    content.stages.first().record = [] { return std::optional<QImage>(); };
    const PdfFile pdf = written(content);
    ASSERT_EQ(pdf.pageCount(), 2);
    const QImage page = pdf.render(1);
    EXPECT_NEAR(greyAt(page, 297, 421), 1.0, 0.01);
}

TEST_F(PatientReportExport, LogoIsFortySixHighAtItsOwnAspect)
{
    const QImage cover = written(fullReport(0)).render(0);
    // 400 × 100 becomes 184 × 46 at (56, 756): 56 to 240 across, 40 to 86 down.
    EXPECT_TRUE(isColour(cover, 58, 42, Qt::green));
    EXPECT_TRUE(isColour(cover, 238, 84, Qt::green));
    // Three points past the right edge at 240, and below that three past the lower edge at 86: a
    // stretched or larger logo would colour one of these.
    EXPECT_NEAR(greyAt(cover, 243, 60), 1.0, 0.01);
    EXPECT_NEAR(greyAt(cover, 100, 89), 1.0, 0.01);
}

TEST_F(PatientReportExport, WithoutDisplayNameTheCodeIsTheTitleAndTheAgeLineMovesUp)
{
    // Measured before the next export writes over the same file.
    const double namedAgeTop = written(fullReport(0)).textBounds(0, "DOB").top();

    PatientReportContent content = fullReport(0);
    content.displayName = std::nullopt;
    // Once the code serves as the title it no longer has a line of its own, and the age line rises
    // by 26 points. A smaller top is higher on the page, so the difference is positive.
    EXPECT_NEAR(namedAgeTop - written(content).textBounds(0, "DOB").top(), 26, 0.5);

    content.ageLine = std::nullopt; // the age line would share the title's lower edge
    const PdfFile unnamed = written(content);
    const QString text = unnamed.text(0);
    // The code stands once, as the title, and is not repeated below it.
    EXPECT_EQ(text.count("P001"), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("Jane"));
    // Set in the title's box, whose top is 842 - (T2 - 92) = 232 from the top, at title size.
    const QRectF title = unnamed.textBounds(0, "P001");
    EXPECT_GT(title.top(), 232);
    EXPECT_LT(title.top(), 244);
    EXPECT_GT(title.height(), 20) << "cap height of the 34-point title, not of the 15-point code line";
}

TEST_F(PatientReportExport, BareCoverHoldsBrandingRuleKickerTitleAndFooter)
{
    PatientReportContent content = fullReport(0);
    content.displayName = std::nullopt;
    content.ageLine = std::nullopt;
    content.notes.clear();
    const PdfFile pdf = written(content);
    // Extracted text can carry line breaks and runs of spaces; folding them to single spaces lets
    // the footer be found as one string.
    QString text = pdf.text(0).simplified();
    for (const QString& expected :
         {QStringLiteral("Smile Clinic"), QStringLiteral("PATIENT RECORD"), QStringLiteral("P001"), kFooter})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Empty notes take their heading with them.
    EXPECT_FALSE(text.contains("NOTES"));
    EXPECT_FALSE(text.contains("DOB"));
    // The clinic name is right-aligned to W - 56.
    EXPECT_NEAR(pdf.textBounds(0, "Smile Clinic").right(), 595 - 56, 3);
}

TEST_F(PatientReportExport, BrandingOffLeavesTheLayoutBelowTheRuleAlone)
{
    const PdfFile branded = written(fullReport(0));
    const QRectF brandedTitle = branded.textBounds(0, "Jane Doe");
    const QRectF brandedNotes = branded.textBounds(0, "Crossbite");

    PatientReportContent content = fullReport(0);
    content.clinicName.clear();
    content.logo = std::nullopt;
    const PdfFile plain = written(content);
    EXPECT_FALSE(plain.text(0).contains("Smile Clinic"));
    // Compared exactly, since the text below the rule must not depend on whether there is a clinic
    // name or logo above it.
    EXPECT_EQ(plain.textBounds(0, "Jane Doe"), brandedTitle);
    EXPECT_EQ(plain.textBounds(0, "Crossbite"), brandedNotes);
    // This point lies inside the logo's box of 56 to 240 across and 40 to 86 down, so white means
    // nothing was drawn.
    EXPECT_NEAR(greyAt(plain.render(0), 100, 60), 1.0, 0.01) << "no logo";
}

TEST_F(PatientReportExport, LongNotesStopAboveTheFooter)
{
    PatientReportContent content = fullReport(0);
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines.append(QStringLiteral("Note line %1").arg(i));
    content.notes = lines.join('\n');
    const PdfFile pdf = written(content);
    const QImage cover = pdf.render(0);
    // Nothing between y = 120 and the footer's box (40 to 56), i.e. 722 to 786 from the top.
    for (int y = 724; y < 785; y += 2) {
        // Samples the width between the 56-point margins. The assertion ends the test at the first
        // dark pixel, where an expectation could report thousands.
        for (int x = 56; x < 539; x += 3)
            ASSERT_NEAR(greyAt(cover, x, y), 1.0, 0.02) << x << ", " << y;
    }
    EXPECT_TRUE(pdf.text(0).contains("Note line 0"));
    // The first line is there and the last is not: notes that don't fit are cut, and they must not
    // push the footer away.
    EXPECT_FALSE(pdf.text(0).contains("Note line 399"));
    EXPECT_TRUE(pdf.text(0).simplified().contains(kFooter));
}

struct CoverTitleCase {
    const char* name;
    QString displayName;
    QString lastTitleWord;
};

// The boxes of the page's text lines and words as poppler's pdftotext lays them out.
struct TextLayout {
    QList<QRectF> lines;
    // A word that occurs twice keeps only its last box, so a title's last word has to be unique on
    // the cover.
    QMap<QString, QRectF> words;
};

TextLayout textLayout(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                     QStringLiteral("1"), pdfPath, QStringLiteral("-")});
    // If the tool can't be started, times out or fails, the layout is empty, and the caller's
    // minimum of seven lines turns that into a test failure.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    TextLayout layout;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    // readNextStartElement also returns false at a closing tag. The second condition carries the
    // loop past those, so nested elements are visited in one flat pass; it ends at the end of the
    // document or at an XML error.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto value = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        // Taken before readElementText below, which moves the reader on to the closing tag, where
        // the attributes are gone.
        const QRectF box(QPointF(value("xMin"), value("yMin")), QPointF(value("xMax"), value("yMax")));
        if (xml.name() == QLatin1String("line"))
            layout.lines.append(box);
        else if (xml.name() == QLatin1String("word"))
            layout.words.insert(xml.readElementText(), box);
    }
    return layout;
}

class PatientReportCoverLines : public PatientReportExport, public ::testing::WithParamInterface<CoverTitleCase> { };

// No line of the cover reaches into another, and the title's last word shows.
TEST_P(PatientReportCoverLines, NeverOverlap)
{
    PatientReportContent content = fullReport(0);
    content.displayName = GetParam().displayName;
    const PdfFile pdf = written(content);
    ASSERT_TRUE(pdf.loaded());

    const TextLayout layout = textLayout(path());
    // Keeps the pairwise check from passing merely because there was little or nothing to compare.
    ASSERT_GE(layout.lines.size(), 7) << "pdftotext found too few lines";
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        for (qsizetype j = i + 1; j < layout.lines.size(); ++j)
            EXPECT_FALSE(layout.lines[i].intersects(layout.lines[j])) << "lines " << i << " and " << j << " overlap";
    }

    ASSERT_TRUE(layout.words.contains(GetParam().lastTitleWord));
    const QRectF lastWord = layout.words.value(GetParam().lastTitleWord);
    // Text extraction can list a word even where clipping hides it, so its box is also searched
    // for ink on the rendered page.
    const QImage cover = pdf.render(0);
    bool inked = false;
    // Rounding up keeps the samples inside the word's box; one pixel darker than mid-grey is
    // enough, and both loops then stop.
    for (int y = qCeil(lastWord.top()); y < lastWord.bottom() && !inked; ++y) {
        for (int x = qCeil(lastWord.left()); x < lastWord.right() && !inked; ++x)
            inked = greyAt(cover, x, y) < 0.5;
    }
    EXPECT_TRUE(inked) << "the title's last word is cut off";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Titles, PatientReportCoverLines,
    ::testing::Values(CoverTitleCase { "OneLine", QStringLiteral("Jane Doe"), QStringLiteral("Doe") },
        CoverTitleCase { "TwoLines",
            QStringLiteral("Maximiliane Alexandra Konstantinopoulou"), QStringLiteral("Konstantinopoulou") }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(PatientReportExport, UnwritableDestinationFails)
{
    // The folder "none" is never created, so the file can't be opened; the failure has to arrive
    // as an exception and not as a false result.
    EXPECT_THROW((void)PatientReportExporter::exportPDF(fullReport(1), filePath("none/r.pdf"), kPortrait),
                 FileSystemError);
}

} // namespace
} // namespace calipra

#include "Calipra/Export/PatientReportExporter.h"

#include "Calipra/Export/PdfDocument.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace calipra::PatientReportExporter {
namespace {

constexpr double kMargin = 56;
constexpr double kRecordInset = 24;
constexpr double kLogoHeight = 46;
constexpr double kLowestNotes = 120; // the footer's band starts below this

const TextStyle kClinicNameStyle{.size = 18, .bold = true, .alignment = Qt::AlignRight};
const TextStyle kKickerStyle{.size = 13, .bold = true, .grey = 0.45, .letterSpacing = 2};
const TextStyle kTitleStyle{.size = 34, .bold = true};
const TextStyle kCodeStyle{.size = 15, .grey = 0.4};
const TextStyle kAgeStyle{.size = 14, .grey = 0.3};
const TextStyle kNotesHeadingStyle{.size = 11, .bold = true, .grey = 0.45, .letterSpacing = 1.5};
const TextStyle kNotesStyle{.size = 13, .grey = 0.2};
const TextStyle kFooterStyle{.size = 10, .grey = 0.55};
constexpr double kRuleGrey = 0.85;
constexpr int kTitleLines = 2;
constexpr double kTitleBox = 40;
constexpr double kLineStep = 26;
// Glyphs reach a little above the line box the text is set in.
constexpr double kBelowTitle = 2;

// The title's box: its lines, at most two, and never less than the one-line box. A 34-point
// line is about 40 points tall, so the cover's fixed 26-point step would set the next line
// inside it; the lines below the title start under this box instead.
double titleHeight(const PageCanvas& canvas, const QString& title, double width)
{
    const double line = PageDrawing::lineHeight(canvas, kTitleStyle);
    // Dividing the wrapped height by the line distance gives the number of lines: about 80 over 40
    // is 2. Rounding absorbs small differences between the two measurements, and a title that
    // wraps to three lines or more is held to two, the rest being clipped by the box.
    const double lines = std::clamp(std::round(PageDrawing::wrappedHeight(canvas, title, kTitleStyle, width) / line),
                                    1.0, static_cast<double>(kTitleLines));
    return std::max(kTitleBox, lines * line);
}

} // namespace

void drawParagraph(PageCanvas& canvas, const QString& text, double left, double width, double top, double lowest)
{
    const double measured = PageDrawing::wrappedHeight(canvas, text, kNotesStyle, width);
    // The 6 extra units keep the last line clear of the clip edge. With top 500, lowest 120 and
    // 450 measured, the box is min(456, 380) = 380 high and the text is cut there. If top is
    // already at or below lowest, the height is 0 and nothing is drawn.
    const double height = std::min(measured + 6, std::max(0.0, top - lowest));
    if (height > 0)
        drawText(canvas, QRectF(left, top - height, width, height), text, kNotesStyle);
}

void drawCover(PageCanvas& canvas, const QRectF& box, const PatientReportContent& content)
{
    const double W = box.width();
    const double H = box.height();
    // Positions below are relative to the box's lower-left corner.
    const auto at = [&box](double x, double y, double width, double height) {
        return QRectF(box.x() + x, box.y() + y, width, height);
    };
    const auto point = [&box](double x, double y) { return QPointF(box.x() + x, box.y() + y); };
    // On an A4 page 842 points high, T1 is 772, the branding row, and T2 is 702, the rule beneath
    // it.
    const double T1 = H - 70;
    const double T2 = T1 - 70;

    PageDrawing::fill(canvas, box, Qt::white);
    if (const QImage* logo = PageDrawing::drawable(content.logo)) {
        // The width follows the logo's proportions at the fixed height: 300 × 100 pixels become
        // 138 × 46.
        const double logoWidth = logo->width() * kLogoHeight / std::max(logo->height(), 1);
        PageDrawing::drawImage(canvas, *logo, at(kMargin, T1 - 16, logoWidth, kLogoHeight));
    }
    if (!content.clinicName.isEmpty())
        drawText(canvas, at(W - kMargin - 320, T1 - 14, 320, 24), content.clinicName, kClinicNameStyle);
    PageDrawing::drawLine(canvas, point(kMargin, T2), point(W - kMargin, T2), PageDrawing::grey(kRuleGrey));
    drawText(canvas, at(kMargin, T2 - 63, 400, 19),
             QCoreApplication::translate("PatientReportExporter", "PATIENT RECORD"), kKickerStyle);

    double R = T2 - 98;
    const QString title = content.displayName.value_or(content.patientCode);
    const double titleBox = titleHeight(canvas, title, W - 2 * kMargin);
    drawText(canvas, at(kMargin, R + 6 - titleBox, W - 2 * kMargin, titleBox), title, kTitleStyle);
    // Sets R so that the next line's box, whose top is 6 above R after a step of 26, starts 2
    // below the title's box. On A4, R is 604 and a 40-high title spans 570 to 610; R becomes 588,
    // then 562 after the step, and the next box tops out at 568.
    R -= titleBox + kBelowTitle - kLineStep;
    // Without a display name the title is already the patient code, so the code gets no second
    // line and the age moves up.
    if (content.displayName) {
        R -= kLineStep;
        drawText(canvas, at(kMargin, R - 15, 400, 21), content.patientCode, kCodeStyle);
    }
    if (content.ageLine) {
        R -= kLineStep;
        drawText(canvas, at(kMargin, R - 14, W - 2 * kMargin, 20), *content.ageLine, kAgeStyle);
    }
    if (!content.notes.isEmpty()) {
        drawText(canvas, at(kMargin, R - 57, 200, 17), QCoreApplication::translate("PatientReportExporter", "NOTES"),
                 kNotesHeadingStyle);
        const QPointF notesTop = point(kMargin, R - 54);
        // The paragraph takes page coordinates, not box-relative ones, so both limits include the
        // box's offset.
        drawParagraph(canvas, content.notes, notesTop.x(), W - 2 * kMargin, notesTop.y(), box.y() + kLowestNotes);
    }
    drawText(canvas, at(kMargin, 40, W - 2 * kMargin, 16),
             QCoreApplication::translate("PatientReportExporter",
                                         "Not a medical device \u00b7 for clinical photo organisation only."),
             kFooterStyle);
}

bool exportPDF(const PatientReportContent& content, const QString& path, QSizeF pageSize)
{
    // The code, never the name: an anonymised report's content holds no name to give.
    const QString title
        = QCoreApplication::translate("PatientReportExporter", "%1 \u2014 Patient report").arg(content.patientCode);
    return PdfDocument::writeFile(path, pageSize, title, [&content, pageSize](PdfDocument& document) {
        drawCover(document.beginPage(), QRectF(QPointF(0, 0), pageSize), content);
        const QRectF recordArea(kRecordInset, kRecordInset, pageSize.width() - 2 * kRecordInset,
                                pageSize.height() - 2 * kRecordInset);
        for (const ReportStage& stage : content.stages) {
            PageCanvas& canvas = document.beginPage();
            // The record carries its own title, so the stage's title is not drawn again.
            const std::optional<QImage> rendered = stage.record ? stage.record() : std::nullopt;
            if (const QImage* record = PageDrawing::drawable(rendered))
                drawAspectFit(canvas, *record, recordArea);
        }
    });
}

} // namespace calipra::PatientReportExporter

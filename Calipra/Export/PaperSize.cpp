#include "Calipra/Export/PaperSize.h"

#include <cmath>

namespace calipra::PaperSizes {
namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

QString name(PaperSize paper)
{
    return paper == PaperSize::letter ? QStringLiteral("Letter") : QStringLiteral("A4");
}

std::optional<PaperSize> fromName(const QString& text)
{
    // Comparing against name() keeps reading and writing in step. A new paper must join this list,
    // and the two-way choices in the other functions too, since they treat whatever is not Letter
    // as A4.
    for (const PaperSize paper : {PaperSize::a4, PaperSize::letter}) {
        if (text.compare(name(paper), Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

QPageSize pageSize(PaperSize paper)
{
    return QPageSize(paper == PaperSize::letter ? QPageSize::Letter : QPageSize::A4);
}

QSizeF portraitPoints(PaperSize paper)
{
    return pageSize(paper).size(QPageSize::Point);
}

QSizeF portraitPixels(PaperSize paper)
{
    // From millimetres, which hold both papers exactly (inches are rounded to hundredths), to
    // the sizes readers know: 2480 × 3508 for A4, 2550 × 3300 for Letter.
    const QSizeF inches = pageSize(paper).size(QPageSize::Millimeter) / kMillimetresPerInch;
    // A4 is 210 mm wide: 210 / 25.4 × 300 = 2480.3, rounded to 2480.
    return {std::round(inches.width() * kPixelsPerInch), std::round(inches.height() * kPixelsPerInch)};
}

QSizeF sheetPoints(PaperSize paper)
{
    // Two portrait pages side by side: 2 × 612 = 1224 for Letter, 2 × 595 = 1190 for A4.
    return paper == PaperSize::letter ? QSizeF(1224, 792) : QSizeF(1190, 842);
}

} // namespace calipra::PaperSizes

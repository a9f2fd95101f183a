#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace calipra {

// The paper every page export is laid out for and printed on.
enum class PaperSize {
    a4,
    letter, // US Letter
};

namespace PaperSizes {

// The density of pages drawn as bitmaps for paper.
inline constexpr int kPixelsPerInch = 300;

// The name stored in the preferences and given on the command line: "A4" or "Letter".
[[nodiscard]] QString name(PaperSize paper);
// The paper of that name, in any letter case; none for another name.
[[nodiscard]] std::optional<PaperSize> fromName(const QString& name);

[[nodiscard]] QPageSize pageSize(PaperSize paper);
// The portrait page in points.
[[nodiscard]] QSizeF portraitPoints(PaperSize paper);
// The portrait page in pixels at kPixelsPerInch: the canvas of the case record and the before/after.
[[nodiscard]] QSizeF portraitPixels(PaperSize paper);
// The sheet's landscape page in points: A3, or its North American counterpart, Tabloid.
[[nodiscard]] QSizeF sheetPoints(PaperSize paper);

} // namespace PaperSizes
} // namespace calipra

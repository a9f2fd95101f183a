#pragma once

#include "Calipra/Export/PageCanvas.h"

#include <QByteArray>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace calipra {

// Photos on a PDF page keep two pixels a point (144 an inch): sharp on paper and at twice the
// page's zoom, at a quarter of a 12-megapixel photo's pixels on a full slide.
inline constexpr double kPhotoPixelsPerPoint = 2;

// A PDF whose pages are all exactly the given size in points, drawn one point per painter
// unit. The document is written through writeFile or bytes, which hand it to a drawing
// function that calls beginPage for every page.
class PdfDocument {
public:
    using PageWriter = std::function<void(PdfDocument&)>;

    // Replaces the file in one step, so a failed export leaves no partial file behind. The title
    // is the document's own, as viewers list it. False when the PDF cannot be created; throws
    // FileSystemError when the file cannot be written.
    static bool writeFile(const QString& path, QSizeF pageSize, const QString& title, const PageWriter& drawPages);
    // The same document in memory; empty when it cannot be created.
    [[nodiscard]] static QByteArray bytes(QSizeF pageSize, const QString& title, const PageWriter& drawPages);

    // Starts the next page (the first call starts the first) and returns its canvas.
    PageCanvas& beginPage();

    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

private:
    PdfDocument(QIODevice& device, QSizeF pageSize, const QString& title);
    static bool write(QIODevice& device, QSizeF pageSize, const QString& title, const PageWriter& drawPages);

    QPdfWriter m_writer;
    QPainter m_painter;
    std::optional<PageCanvas> m_canvas; // exists while the painter is active
    bool m_pageStarted = false;
};

} // namespace calipra

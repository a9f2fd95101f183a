/*
 * Paints a PDF into a memory buffer first, and hands only a non-empty result to the atomic file
 * write. The drawing function runs once, between the painter's begin and end, and gets its canvas
 * from beginPage.
 */
#include "Calipra/Export/PdfDocument.h"

#include "CalipraKit/Files/FileAccess.h"

#include <QBuffer>
#include <QPageSize>

namespace calipra {
namespace {

constexpr int kPointsPerInch = 72;

} // namespace

PdfDocument::PdfDocument(QIODevice& device, QSizeF pageSize, const QString& title)
    : m_writer(&device)
{
    m_writer.setCreator(QStringLiteral("Calipra"));
    m_writer.setTitle(title);
    // At 72 dots an inch one device unit equals one point, so a 1280-point page is 1280 units
    // wide.
    m_writer.setResolution(kPointsPerInch);
    // ExactMatch keeps a size close to a standard paper from being snapped to it.
    m_writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

bool PdfDocument::write(QIODevice& device, QSizeF pageSize, const QString& title, const PageWriter& drawPages)
{
    PdfDocument document(device, pageSize, title);
    if (!document.m_painter.begin(&document.m_writer))
        return false;
    document.m_canvas.emplace(document.m_painter, pageSize, PageCanvas::Surface::vector);
    drawPages(document);
    return document.m_painter.end();
}

bool PdfDocument::writeFile(const QString& path, QSizeF pageSize, const QString& title, const PageWriter& drawPages)
{
    const QByteArray data = bytes(pageSize, title, drawPages);
    if (data.isEmpty())
        return false;
    FileAccess::writeAtomically(path, data);
    return true;
}

QByteArray PdfDocument::bytes(QSizeF pageSize, const QString& title, const PageWriter& drawPages)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !write(buffer, pageSize, title, drawPages))
        return {};
    buffer.close();
    return data;
}

PageCanvas& PdfDocument::beginPage()
{
    // The writer already stands on its first page when painting begins, so calling newPage here
    // the first time would leave a blank page in front.
    if (m_pageStarted)
        m_writer.newPage();
    m_pageStarted = true;
    return *m_canvas;
}

} // namespace calipra

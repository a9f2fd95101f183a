#pragma once

#include "CalipraKit/tests/support/ImageDifference.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace calipra::testing {

inline QImage solidImage(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The grey level of a pixel, 0 to 1, from its green channel (all probes use greys or pure colours).
inline double greyAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).greenF();
}

inline bool isColour(const QImage& image, int x, int y, const QColor& expected, int tolerance = 12)
{
    const QColor actual = image.pixelColor(x, y);
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

struct ColourProbes {
    std::vector<QPoint> coloured; // where the expected colour shows
    std::vector<QPoint> white; // where the paper shows
};

inline void expectProbes(const QImage& image, const QColor& colour, const ColourProbes& probes)
{
    for (const QPoint& p : probes.coloured)
        EXPECT_TRUE(isColour(image, p.x(), p.y(), colour)) << p.x() << ", " << p.y();
    for (const QPoint& p : probes.white)
        EXPECT_NEAR(greyAt(image, p.x(), p.y()), 1.0, 0.01) << p.x() << ", " << p.y();
}

// A fresh folder for the files one test writes.
class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    [[nodiscard]] QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

// A written PDF opened with QtPdf (PDFium), the reader the checks trust.
class PdfFile {
public:
    explicit PdfFile(const QString& path)
        : m_document(std::make_unique<QPdfDocument>())
    {
        m_loaded = m_document->load(path) == QPdfDocument::Error::None;
    }

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int pageCount() const { return m_document->pageCount(); }
    [[nodiscard]] QSizeF pageSize(int page) const { return m_document->pagePointSize(page); }
    [[nodiscard]] QString text(int page) const { return m_document->getAllText(page).text(); }

    // The page as pixels on white paper at the given pixels per point; pixel (x, y) covers
    // point (x, y) / scale from the top-left.
    [[nodiscard]] QImage render(int page, double scale = 1) const
    {
        const QSizeF size = pageSize(page) * scale;
        const QImage ink = m_document->render(page, QSize(qRound(size.width()), qRound(size.height())));
        QImage paper(ink.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, ink);
        return paper;
    }

    // Where the first occurrence of the text sits on the page, in points from the top-left.
    [[nodiscard]] QRectF textBounds(int page, const QString& needle) const
    {
        const qsizetype index = text(page).indexOf(needle);
        if (index < 0)
            return {};
        // The page's character indices and the extracted text's can differ by the line breaks
        // before the needle; the selection that reads the needle is the one.
        for (qsizetype shift = 0; shift <= 16; ++shift) {
            for (const qsizetype start : {index - shift, index + shift}) {
                if (start < 0)
                    continue;
                const QPdfSelection selection
                    = m_document->getSelectionAtIndex(page, static_cast<int>(start), static_cast<int>(needle.size()));
                if (selection.text() == needle)
                    return selection.boundingRectangle();
            }
        }
        return {};
    }

private:
    std::unique_ptr<QPdfDocument> m_document;
    bool m_loaded = false;
};

} // namespace calipra::testing

/*
 * Paints a 100 × 100 photo item into an image and reads single pixels back. The fixture gives the
 * item a picture with a different colour in each third, so a pixel tells which part landed there.
 * The application must exist before the item is painted.
 */
#include "Calipra/Views/controls/PhotoImageItem.h"
#include "GuiTestApplication.h"
#include "PaintedItemImage.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

// A 300 × 100 picture in three upright thirds: blue, red, green.
QImage thirds()
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(kRed);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.setPixel(x, y, kBlue);
            image.setPixel(x + 200, y, kGreen);
        }
    }
    return image;
}

class PhotoImageItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        m_item.setSize(QSizeF(100, 100));
        m_item.setImage(thirds());
    }

    [[nodiscard]] QRgb at(int x, int y) { return paintedImage(m_item).pixel(x, y); }

    PhotoImageItem m_item;
};

TEST_F(PhotoImageItemTest, FitsTheWholePhotoCentred)
{
    // The picture shrinks by three to 100 × 33, so it covers y from about 33 to 67. Filling the
    // square instead would show red here.
    EXPECT_EQ(qAlpha(at(50, 10)), 0);
    EXPECT_EQ(at(5, 50), kBlue);
    EXPECT_EQ(at(50, 50), kRed);
    EXPECT_EQ(at(95, 50), kGreen);
}

TEST_F(PhotoImageItemTest, ANullImageIsEmptyAndDrawsNothing)
{
    EXPECT_FALSE(m_item.isEmpty());
    m_item.setImage(QImage());
    EXPECT_TRUE(m_item.isEmpty());
    EXPECT_EQ(qAlpha(at(50, 50)), 0);
}

} // namespace
} // namespace calipra

/*
 * Computes the sheet's geometry in points from four inputs: width, chosen photo height, device
 * pixel ratio and whether the tray is shown. The static functions hold the arithmetic, and the
 * members feed them the current inputs. Nothing derived is stored: tray placement decides the
 * slots' width, which decides the cell width and then the image height, so one layoutChanged
 * covers them all.
 */
#include "Calipra/Views/sheet/SheetLayout.h"

#include <algorithm>

namespace calipra {

SheetLayout::SheetLayout(QObject* parent)
    : QObject(parent)
{
}

double SheetLayout::cellWidthFor(double slotsWidth)
{
    // A width of 1000 leaves 1000 - 42 = 958 for four columns, 239.5 each. Below 82 the minimum of
    // 10 takes over.
    return std::max(kMinimumCellWidth, (slotsWidth - (kColumns - 1) * kColumnSpacing) / kColumns);
}

double SheetLayout::imageHeightFor(double cellWidth, double widestRatio, double chosenHeight, double pixelLimit)
{
    // Keeps a zero or negative ratio from reaching the division below.
    const double ratio = std::max(widestRatio, 0.01);
    // A landscape picture reaches the limit with its width, a portrait one with its height.
    const double sharpest = pixelLimit / std::max(ratio, 1.0);
    // With a cell of 600, a ratio of 1.5 and a limit of 450, filling the width asks for 400 but
    // the pixels allow 300, so the height is 300. A chosen height of 350 would override both.
    return std::max(chosenHeight, std::min(cellWidth / ratio, sharpest));
}

bool SheetLayout::trayBesideFor(double sheetWidth, double chosenHeight)
{
    // At a chosen height of 172 a cell must be at least 229.3 wide, so the tray moves beside the
    // slots from a sheet width of about 1185.3.
    return cellWidthFor(sheetWidth - kTrayWidth - kTrayGap) >= chosenHeight * kTrayRoomAspect;
}

QSizeF SheetLayout::pictureSizeFor(const QSizeF& area, const QSizeF& pixels, double chosenHeight)
{
    if (pixels.isEmpty() || area.isEmpty())
        return {0, 0};
    const double aspect = pixels.width() / pixels.height();
    const double fittedHeight = std::min(area.height(), area.width() / aspect);
    // A 200 by 150 picture in a 400 by 300 area could fit at 300 high; with a chosen height of 172
    // it is enlarged only to 172, giving 229.3 by 172.
    const double height = std::min(fittedHeight, std::max(pixels.height(), std::min(chosenHeight, fittedHeight)));
    return {height * aspect, height};
}

void SheetLayout::replace(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT layoutChanged();
}

void SheetLayout::setWidth(double width)
{
    replace(m_width, width);
}

void SheetLayout::setChosenHeight(double height)
{
    replace(m_chosenHeight, height);
}

void SheetLayout::setDevicePixelRatio(double ratio)
{
    // The ratio is used as a divisor, so zero and negative values become 1.
    replace(m_devicePixelRatio, ratio > 0 ? ratio : 1);
}

void SheetLayout::setTrayShown(bool shown)
{
    if (m_trayShown == shown)
        return;
    m_trayShown = shown;
    Q_EMIT layoutChanged();
}

bool SheetLayout::trayBeside() const
{
    return m_trayShown && trayBesideFor(m_width, m_chosenHeight);
}

double SheetLayout::slotsWidth() const
{
    return trayBeside() ? m_width - kTrayWidth - kTrayGap : m_width;
}

double SheetLayout::cellWidth() const
{
    return cellWidthFor(slotsWidth());
}

double SheetLayout::imageHeight(double widestRatio) const
{
    return imageHeightFor(cellWidth(), widestRatio, m_chosenHeight, kThumbnailPixels / m_devicePixelRatio);
}

QSizeF SheetLayout::pictureSize(const QSizeF& area, const QSizeF& pixels) const
{
    return pictureSizeFor(area, pixels / m_devicePixelRatio, m_chosenHeight);
}

} // namespace calipra

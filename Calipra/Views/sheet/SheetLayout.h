#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

namespace calipra {

// How the photo sheet shares its width: four slot columns whose photos fill the columns' width
// at their aspect, never smaller than the chosen photo size nor larger than the pictures' pixels,
// and the Unsorted tray in a column beside the slots where that leaves them room, else above them.
class SheetLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The sheet's width, the photo size the user chose (the height of a slot's photo at the
    // least), and the screen's device pixels per point.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double chosenHeight READ chosenHeight WRITE setChosenHeight NOTIFY layoutChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY layoutChanged)
    // Whether the Unsorted tray holds photos, and so is shown; and whether it goes beside the slots.
    Q_PROPERTY(bool trayShown READ trayShown WRITE setTrayShown NOTIFY layoutChanged)
    Q_PROPERTY(bool trayBeside READ trayBeside NOTIFY layoutChanged)
    // The width the slot columns share, and one column's.
    Q_PROPERTY(double slotsWidth READ slotsWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(double columnSpacing READ columnSpacing CONSTANT)
    Q_PROPERTY(double trayWidth READ trayWidth CONSTANT)
    Q_PROPERTY(double trayGap READ trayGap CONSTANT)
    Q_PROPERTY(int thumbnailPixels READ thumbnailPixels CONSTANT)

public:
    static constexpr int kColumns = 4;
    static constexpr double kColumnSpacing = 14;
    static constexpr double kMinimumCellWidth = 10;
    // Two tray thumbnails side by side, and the gap between the tray and the slots.
    static constexpr double kTrayWidth = 2 * 96 + 10;
    static constexpr double kTrayGap = 24;
    // The shape a slot beside the tray must still show whole at the chosen height: a landscape
    // intraoral photo.
    static constexpr double kTrayRoomAspect = 4.0 / 3.0;
    // The longer side of the sheet's thumbnails: larger cells would show them blown up.
    static constexpr int kThumbnailPixels = 900;

    explicit SheetLayout(QObject* parent = nullptr);

    // One slot column's width when the columns share `slotsWidth`.
    [[nodiscard]] static double cellWidthFor(double slotsWidth);
    // The height of the photos of a section whose widest slot has `widestRatio` (width ÷ height):
    // that slot fills its column's width, as far as `pixelLimit` (a picture's longer side in
    // points) allows, and never below `chosenHeight`.
    [[nodiscard]] static double imageHeightFor(double cellWidth, double widestRatio, double chosenHeight,
                                               double pixelLimit);
    // Whether the tray goes beside the slots of a sheet `sheetWidth` wide: only while the slot
    // columns left beside it still show a landscape photo whole at the chosen height.
    [[nodiscard]] static bool trayBesideFor(double sheetWidth, double chosenHeight);
    // A picture of `pixels` (in points) fitted into `area`, but not enlarged past its pixels
    // beyond what the chosen height asks for.
    [[nodiscard]] static QSizeF pictureSizeFor(const QSizeF& area, const QSizeF& pixels, double chosenHeight);

    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);
    [[nodiscard]] double chosenHeight() const { return m_chosenHeight; }
    void setChosenHeight(double height);
    [[nodiscard]] double devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(double ratio);
    [[nodiscard]] bool trayShown() const { return m_trayShown; }
    void setTrayShown(bool shown);
    [[nodiscard]] bool trayBeside() const;
    [[nodiscard]] double slotsWidth() const;
    [[nodiscard]] double cellWidth() const;
    [[nodiscard]] int columns() const { return kColumns; }
    [[nodiscard]] double columnSpacing() const { return kColumnSpacing; }
    [[nodiscard]] double trayWidth() const { return kTrayWidth; }
    [[nodiscard]] double trayGap() const { return kTrayGap; }
    [[nodiscard]] int thumbnailPixels() const { return kThumbnailPixels; }

    // The photo height of a section whose widest slot has the ratio, on this sheet.
    [[nodiscard]] Q_INVOKABLE double imageHeight(double widestRatio) const;
    // A picture of `pixels` device pixels fitted into `area` on this sheet.
    [[nodiscard]] Q_INVOKABLE QSizeF pictureSize(const QSizeF& area, const QSizeF& pixels) const;

Q_SIGNALS:
    void layoutChanged();

private:
    void replace(double& field, double value);

    double m_width = 0;
    double m_chosenHeight = 172;
    double m_devicePixelRatio = 1;
    bool m_trayShown = false;
};

} // namespace calipra

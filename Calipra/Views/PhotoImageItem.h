#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace calipra {

// Draws a photo the views hold as an image (a thumbnail or a finished photo): scaled to fit the
// item and centred, or covering the item and cropped to it, with optionally rounded corners. A
// null image draws nothing, so the view can show its own placeholder.
class PhotoImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoImage)

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY imageChanged)
    // Cover the item and crop instead of fitting inside it.
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit PhotoImageItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    [[nodiscard]] bool isEmpty() const { return m_image.isNull(); }
    [[nodiscard]] bool fill() const { return m_fill; }
    void setFill(bool fill);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void fillChanged();
    void radiusChanged();

private:
    QImage m_image;
    bool m_fill = false;
    double m_radius = 0;
};

} // namespace calipra

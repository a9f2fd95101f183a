#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace calipra {

// Draws an image the view already holds, such as a finished photo, scaled to fit the item whole
// and centred. A null image draws nothing, so the view can show its own placeholder.
class PhotoImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoImage)

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY imageChanged)

public:
    explicit PhotoImageItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    [[nodiscard]] bool isEmpty() const { return m_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace calipra

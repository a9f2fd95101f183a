#pragma once

#include "Calipra/App/AppModel.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>

#include <optional>

namespace calipra {

// One slot's photo of the model's current series at full size, finished with its crop, rotation
// and flips but without its annotations, fitted into the item and centred. The photo is decoded
// again only when it looks different: a new crop or file, or the series published unchanged after
// its file was rewritten; a change of strokes alone keeps the decoded picture.
class FullSizePhotoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FullSizePhoto)

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The slot's raw value, for example "frontalSmiling".
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY slotChanged)
    // The slot's photo as the model's `series` lists it; null when the slot is empty.
    Q_PROPERTY(QVariant record READ qmlRecord NOTIFY recordChanged)
    // The size the photo is drawn at; 0 × 0 without a picture.
    Q_PROPERTY(QSizeF fittedSize READ fittedSize NOTIFY fittedSizeChanged)
    // The picture's own size in pixels, for showing it at 100 %; 0 × 0 without a picture.
    Q_PROPERTY(QSizeF pixelSize READ pixelSize NOTIFY fittedSizeChanged)

public:
    explicit FullSizePhotoItem(QQuickItem* parent = nullptr);

    // The photo scaled to fit the area whole, keeping its aspect; 0 × 0 unless all four sides are positive.
    [[nodiscard]] static QSizeF fitted(const QSizeF& photo, const QSizeF& area);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] const QString& slot() const { return m_slot; }
    void setSlot(const QString& slot);
    [[nodiscard]] const std::optional<PhotoRecord>& record() const { return m_record; }
    [[nodiscard]] const QImage& image() const { return m_image; }
    [[nodiscard]] QSizeF fittedSize() const { return m_fittedSize; }
    [[nodiscard]] QSizeF pixelSize() const { return m_pixelSize; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();
    void slotChanged();
    void recordChanged();
    void fittedSizeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    [[nodiscard]] QVariant qmlRecord() const;
    [[nodiscard]] std::optional<PhotoRecord> currentRecord() const;
    void refresh();
    void updateFittedSize();

    QPointer<AppModel> m_model;
    QMetaObject::Connection m_seriesConnection;
    QString m_slot;
    std::optional<PhotoRecord> m_record;
    QImage m_image;
    QSizeF m_fittedSize;
    QSizeF m_pixelSize;
};

} // namespace calipra

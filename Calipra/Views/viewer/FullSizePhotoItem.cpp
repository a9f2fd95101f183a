/*
 * Keeps one decoded photo and redoes only the work that a change calls for. A new model, a new
 * slot or a published series leads to refresh, which looks up the record, decodes if needed and
 * then updates the fitted size; resizing the item goes to that last step alone. Painting just
 * draws the kept image.
 */
#include "Calipra/Views/viewer/FullSizePhotoItem.h"

#include "Calipra/App/values/RecordValues.h"
#include "Calipra/Export/FitGeometry.h"

#include <QPainter>

namespace calipra {
namespace {

PhotoRecord withoutStrokes(PhotoRecord photo)
{
    photo.annotations.clear();
    return photo;
}

} // namespace

FullSizePhotoItem::FullSizePhotoItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QSizeF FullSizePhotoItem::fitted(const QSizeF& photo, const QSizeF& area)
{
    // Phrased as a negated test so that NaN sides are refused too. A 4000 × 3000 photo in an 800 ×
    // 800 area gives 800 × 600.
    if (!(photo.width() > 0 && photo.height() > 0 && area.width() > 0 && area.height() > 0))
        return {0, 0};
    return FitGeometry::aspectFit(photo, QRectF(QPointF(0, 0), area)).size();
}

void FullSizePhotoItem::setModel(AppModel* model)
{
    if (model == m_model)
        return;
    // Without this the previous model would go on triggering refresh. On the first call the
    // connection is empty and this does nothing.
    disconnect(m_seriesConnection);
    m_model = model;
    if (model != nullptr)
        m_seriesConnection
            = connect(&model->session(), &LibrarySession::seriesChanged, this, &FullSizePhotoItem::refresh);
    Q_EMIT modelChanged();
    refresh();
}

void FullSizePhotoItem::setSlot(const QString& slot)
{
    if (slot == m_slot)
        return;
    m_slot = slot;
    Q_EMIT slotChanged();
    refresh();
}

QVariant FullSizePhotoItem::qmlRecord() const
{
    return PhotoValue::variant(m_record);
}

std::optional<PhotoRecord> FullSizePhotoItem::currentRecord() const
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    if (m_model == nullptr || !slot || !m_model->session().series())
        return std::nullopt;
    return m_model->session().series()->photo(*slot);
}

void FullSizePhotoItem::refresh()
{
    const std::optional<PhotoRecord> record = currentRecord();
    // An unchanged record in a published series means its file was rewritten (turned or mirrored).
    const bool redraw
        = !record || !m_record || *record == *m_record || withoutStrokes(*record) != withoutStrokes(*m_record);
    if (redraw) {
        const std::optional<QImage> image = record ? m_model->images().displayImage(*record, false) : std::nullopt;
        // A failed decode leaves a null image, so the sizes fall to 0 × 0 and nothing is painted.
        m_image = image.value_or(QImage());
        update();
    }
    if (record != m_record) {
        m_record = record;
        Q_EMIT recordChanged();
    }
    updateFittedSize();
}

void FullSizePhotoItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updateFittedSize();
}

void FullSizePhotoItem::updateFittedSize()
{
    const QSizeF fittedSize = fitted(m_image.size(), size());
    const QSizeF pixelSize = m_image.size();
    // Both are compared because 4000 × 3000 and 2000 × 1500 pictures fit an item alike, yet
    // pixelSize shares this signal and must be announced.
    if (fittedSize == m_fittedSize && pixelSize == m_pixelSize)
        return;
    m_fittedSize = fittedSize;
    m_pixelSize = pixelSize;
    Q_EMIT fittedSizeChanged();
}

void FullSizePhotoItem::paint(QPainter* painter)
{
    if (m_image.isNull() || m_fittedSize.isEmpty())
        return;
    // An 800 × 600 picture in a 1000 × 600 item starts at (100, 0).
    const QPointF topLeft((width() - m_fittedSize.width()) / 2, (height() - m_fittedSize.height()) / 2);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(topLeft, m_fittedSize), m_image);
}

} // namespace calipra

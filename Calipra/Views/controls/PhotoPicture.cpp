/*
 * Keeps one decoded picture in m_picture and paints it. Changes to the model, photo, source or
 * pixel size go through reload(), which asks load() for the image and signals only if it differs;
 * crop and radius merely repaint. For cached thumbnails the cycle can take two rounds: a miss
 * requests the thumbnail, and thumbnailReady later triggers the reload that finds it.
 */
#include "Calipra/Views/controls/PhotoPicture.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/values/RecordValues.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QPainter>
#include <QPainterPath>

namespace calipra {
namespace {

// The centred part of the picture that has the target's aspect.
QRectF filledSourceRect(QSizeF picture, QSizeF target)
{
    // An empty size has no aspect to fit, so the whole picture is used.
    if (target.isEmpty() || picture.isEmpty())
        return QRectF(QPointF(0, 0), picture);
    // The target's shape is enlarged or shrunk to the biggest size that fits in the picture. A 400
    // × 300 picture and a 100 × 100 target give a 300 × 300 part starting at (50, 0).
    const QSizeF part = target.scaled(picture, Qt::KeepAspectRatio);
    return QRectF(QPointF((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2), part);
}

} // namespace

PhotoPicture::PhotoPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PhotoPicture::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    // Must come before the new connection overwrites the handle, or the old model would keep
    // triggering reloads. On the first call the handle is empty and this does nothing.
    disconnect(m_thumbnailReadyConnection);
    m_model = model;
    // Only this picture's own file is worth looking again for.
    if (m_model)
        m_thumbnailReadyConnection
            = connect(&m_model->images(), &ImagesController::thumbnailReady, this, [this](const QString& fileRef) {
                  if (m_source == CachedThumbnail && m_record && m_record->fileRef == fileRef)
                      reload();
              });
    Q_EMIT modelChanged();
    reload();
}

void PhotoPicture::setPhoto(const QVariant& photo)
{
    if (m_photo == photo)
        return;
    m_photo = photo;
    // The record has to be updated before reload(), which reads it rather than the variant.
    m_record = PhotoValue::fromVariant(photo);
    Q_EMIT photoChanged();
    reload();
}

void PhotoPicture::setSource(Source source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    reload();
}

void PhotoPicture::setMaxPixel(int maxPixel)
{
    if (m_maxPixel == maxPixel)
        return;
    m_maxPixel = maxPixel;
    Q_EMIT maxPixelChanged();
    reload();
}

void PhotoPicture::setCropToFill(bool cropToFill)
{
    if (m_cropToFill == cropToFill)
        return;
    m_cropToFill = cropToFill;
    Q_EMIT cropToFillChanged();
    update();
}

void PhotoPicture::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

// Called only from reload(), which has checked that m_model is set.
std::optional<QImage> PhotoPicture::load(const PhotoRecord& photo) const
{
    switch (m_source) {
    case CachedThumbnail: {
        // One asked for at another size, or dropped from the cache since, is made again.
        std::optional<QImage> cached = m_model->images().cachedThumbnail(photo, m_maxPixel);
        // The miss is still returned as nothing, so the item stays empty until the thumbnail
        // arrives.
        if (!cached)
            m_model->images().requestThumbnail(photo, m_maxPixel);
        return cached;
    }
    case Thumbnail:
        return m_model->images().thumbnail(photo, m_maxPixel);
    case StoredFile: {
        // The model hands out finished pictures only; the crop editor needs the file itself.
        const std::optional<QString> path
            = LibraryLayout::photoPath(m_model->session().photoDirectory(), photo.fileRef);
        return path ? ImageCodec::decode(*path) : std::nullopt;
    }
    }
    return std::nullopt;
}

void PhotoPicture::componentComplete()
{
    // The base call marks the item complete; without it first, reload() would return at its own
    // check.
    QQuickPaintedItem::componentComplete();
    reload();
}

void PhotoPicture::reload()
{
    // Until every property is set, a thumbnail could be asked for at a size nobody wants.
    if (!isComponentComplete())
        return;
    // A missing model, record or image becomes a null picture, which clears what was shown before.
    // Null images share one cache key, so going from none to none emits no signal.
    const QImage picture = m_model && m_record ? load(*m_record).value_or(QImage()) : QImage();
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    Q_EMIT pictureChanged();
    update();
}

void PhotoPicture::paint(QPainter* painter)
{
    if (m_picture.isNull())
        return;
    const QRectF bounds = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // drawImage() fills a plain rectangle, so the corners are cut by clipping.
    if (m_radius > 0) {
        QPainterPath outline;
        outline.addRoundedRect(bounds, m_radius, m_radius);
        painter->setClipPath(outline);
    }
    const QRectF source = m_cropToFill ? filledSourceRect(m_picture.size(), bounds.size()) : QRectF(m_picture.rect());
    painter->drawImage(bounds, m_picture, source);
}

} // namespace calipra

#pragma once

#include "Calipra/App/AppModel.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>

namespace calipra {

// Draws one picture of a photo that the model hands out: its cached thumbnail, a thumbnail made
// on demand, or the stored file itself. The picture is stretched over the item, or with
// cropToFill scaled to fill it and cut at the sides, inside a rounded rectangle of `radius`.
class PhotoPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // A photo value as the series holds it, or null.
    Q_PROPERTY(QVariant photo READ photo WRITE setPhoto NOTIFY photoChanged)
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int maxPixel READ maxPixel WRITE setMaxPixel NOTIFY maxPixelChanged)
    Q_PROPERTY(bool cropToFill READ cropToFill WRITE setCropToFill NOTIFY cropToFillChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Whether there is a picture to draw, and its size in pixels (empty without one).
    Q_PROPERTY(bool available READ available NOTIFY pictureChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY pictureChanged)

public:
    enum Source {
        // The model's thumbnail of at most maxPixel from its cache, asked for when it is not
        // there and followed as thumbnails arrive.
        CachedThumbnail,
        // The model's thumbnail of at most maxPixel, made now when it is not cached.
        Thumbnail,
        // The file as stored: no crop, turns, flips or annotations.
        StoredFile,
    };
    Q_ENUM(Source)

    explicit PhotoPicture(QQuickItem* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] const QVariant& photo() const { return m_photo; }
    void setPhoto(const QVariant& photo);
    [[nodiscard]] Source source() const { return m_source; }
    void setSource(Source source);
    [[nodiscard]] int maxPixel() const { return m_maxPixel; }
    void setMaxPixel(int maxPixel);
    [[nodiscard]] bool cropToFill() const { return m_cropToFill; }
    void setCropToFill(bool cropToFill);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);
    [[nodiscard]] bool available() const { return !m_picture.isNull(); }
    [[nodiscard]] QSize sourceSize() const { return m_picture.size(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();
    void photoChanged();
    void sourceChanged();
    void maxPixelChanged();
    void cropToFillChanged();
    void radiusChanged();
    void pictureChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    [[nodiscard]] std::optional<QImage> load(const PhotoRecord& photo) const;

    QPointer<AppModel> m_model;
    QMetaObject::Connection m_thumbnailReadyConnection;
    QVariant m_photo;
    // The record the photo value carries; none for anything else.
    std::optional<PhotoRecord> m_record;
    Source m_source = CachedThumbnail;
    int m_maxPixel = 240;
    bool m_cropToFill = false;
    double m_radius = 0.0;
    QImage m_picture;
};

} // namespace calipra

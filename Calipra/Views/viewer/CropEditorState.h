#pragma once

#include "CalipraKit/Records/CropRect.h"

#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>

#include <optional>

namespace calipra {

// The crop editor's rectangle while the user edits it: moved and resized by drags, or replaced
// by the full frame or a centred preset. Nothing is stored here; the editor hands the final
// rectangle to the model.
class CropEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Normalised to the image, origin top-left, y downwards; (0, 0, 1, 1) is the whole image.
    Q_PROPERTY(QRectF rect READ rect WRITE setRect NOTIFY rectChanged)
    // The image's size, which the presets are cut to.
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize NOTIFY imageSizeChanged)
    // The preset buttons in order, each a map of its localized `name` and its `ratio` (width / height).
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)

public:
    explicit CropEditorState(QObject* parent = nullptr);

    [[nodiscard]] QRectF rect() const;
    void setRect(const QRectF& rect);
    [[nodiscard]] const QSizeF& imageSize() const { return m_imageSize; }
    void setImageSize(const QSizeF& imageSize);
    [[nodiscard]] static QVariantList presets();

    // A drag of the whole frame or of one corner (0 top-left, 1 top-right, 2 bottom-left,
    // 3 bottom-right), by the normalised translation since the drag began.
    Q_INVOKABLE void move(double tx, double ty);
    Q_INVOKABLE void resize(int corner, double tx, double ty);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void selectFull();
    // The largest centred rectangle of the aspect that fits the image.
    Q_INVOKABLE void selectPreset(double ratio);

Q_SIGNALS:
    void rectChanged();
    void imageSizeChanged();

private:
    void setCrop(const CropRect& crop);
    // The rectangle as the current drag found it; the first change of a drag sets it.
    const CropRect& dragStart();

    CropRect m_rect;
    std::optional<CropRect> m_startRect;
    QSizeF m_imageSize;
};

} // namespace calipra

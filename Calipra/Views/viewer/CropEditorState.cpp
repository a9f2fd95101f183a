/*
 * Turns drags, the full-frame command and the preset ratios into one normalised crop rectangle.
 * Each change goes through setCrop, which signals only real changes, so a two-way binding settles.
 * A drag is a run of move or resize calls closed by endDrag: the first call keeps the starting
 * rectangle, and later ones apply their total translation to it.
 */
#include "Calipra/Views/viewer/CropEditorState.h"

#include "CalipraKit/Geometry/CropDrag.h"
#include "CalipraKit/Geometry/CropGeometry.h"

namespace calipra {

CropEditorState::CropEditorState(QObject* parent)
    : QObject(parent)
{
}

QRectF CropEditorState::rect() const
{
    return QRectF(m_rect.x, m_rect.y, m_rect.width, m_rect.height);
}

void CropEditorState::setRect(const QRectF& rect)
{
    setCrop(CropRect{rect.x(), rect.y(), rect.width(), rect.height()});
}

void CropEditorState::setCrop(const CropRect& crop)
{
    if (crop == m_rect)
        return;
    m_rect = crop;
    Q_EMIT rectChanged();
}

void CropEditorState::setImageSize(const QSizeF& imageSize)
{
    if (imageSize == m_imageSize)
        return;
    m_imageSize = imageSize;
    Q_EMIT imageSizeChanged();
}

QVariantList CropEditorState::presets()
{
    const auto preset = [](const QString& name, double ratio) {
        return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("ratio"), ratio}};
    };
    return QVariantList{preset(tr("1:1"), 1.0),  preset(tr("5:16"), 0.3125), preset(tr("4:3"), 4.0 / 3.0),
                        preset(tr("3:4"), 0.75), preset(tr("4:5"), 0.8),     preset(tr("16:9"), 16.0 / 9.0)};
}

const CropRect& CropEditorState::dragStart()
{
    // Held until endDrag, because translations count from the drag's start: offsets of 0.1 and
    // then 0.15 ask for 0.15 in all, not 0.25. Without endDrag the next drag would begin from the
    // old rectangle.
    if (!m_startRect)
        m_startRect = m_rect;
    return *m_startRect;
}

void CropEditorState::move(double tx, double ty)
{
    setCrop(CropDrag::moved(dragStart(), tx, ty));
}

void CropEditorState::resize(int corner, double tx, double ty)
{
    // The corner arrives as a plain int, so it is checked before the cast; -1 or 4 leaves the
    // rectangle as it is.
    if (corner < 0 || corner > static_cast<int>(CropDrag::Corner::bottomRight))
        return;
    setCrop(CropDrag::resized(dragStart(), static_cast<CropDrag::Corner>(corner), tx, ty));
}

void CropEditorState::endDrag()
{
    m_startRect.reset();
}

void CropEditorState::selectFull()
{
    setCrop(CropRect::full());
}

void CropEditorState::selectPreset(double ratio)
{
    setCrop(CropGeometry::centeredCrop(m_imageSize.width(), m_imageSize.height(), ratio));
}

} // namespace calipra

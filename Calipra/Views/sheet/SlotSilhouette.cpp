/*
 * Builds a slot's outline as a painter path. The drawings are written in unit coordinates and
 * Frame maps them into the target rectangle, so they stretch with its shape. path picks one
 * drawing for each group of similar slots. It never flips anything: a caller has to ask mirrored
 * and flip the painter itself.
 */
#include "Calipra/Views/sheet/SlotSilhouette.h"

#include <cmath>
#include <numbers>

namespace calipra::SlotSilhouette {
namespace {

// Maps the drawing's unit coordinates into the rectangle.
class Frame {
public:
    explicit Frame(const QRectF& rect)
        : m_rect(rect)
    {
    }

    // Both arguments are fractions, across and down: in a 200 by 100 rectangle at the origin,
    // at(0.5, 0.25) is (100, 25). Values beyond 1 are allowed and land outside.
    [[nodiscard]] QPointF at(double a, double b) const
    {
        return {m_rect.x() + a * m_rect.width(), m_rect.y() + b * m_rect.height()};
    }
    [[nodiscard]] const QRectF& rect() const { return m_rect; }

private:
    QRectF m_rect;
};

// The moveTo starts a new subpath, so the line is not joined to what was drawn before it.
void addLine(QPainterPath& path, QPointF from, QPointF to)
{
    path.moveTo(from);
    path.lineTo(to);
}

QPainterPath frontalFace(const Frame& p)
{
    QPainterPath path;
    path.addEllipse(QRectF(p.at(0.28, 0.06), QSizeF(0.44 * p.rect().width(), 0.58 * p.rect().height())));
    // The shoulders peak at 0.82, halfway between the ends at 1.0 and the control point at 0.64,
    // so they stay clear of the head, which ends at 0.64.
    path.moveTo(p.at(0.12, 1.0));
    path.quadTo(p.at(0.5, 0.64), p.at(0.88, 1.0));
    return path;
}

QPainterPath profileFace(const Frame& p)
{
    // The end point comes first here, while cubicTo takes it last. Each curve starts where the one
    // before ended, so moving an end point reshapes two curves.
    struct Curve {
        double endA, endB, c1A, c1B, c2A, c2B;
    };
    constexpr Curve kCurves[] = {
        {0.66, 0.30, 0.58, 0.08, 0.66, 0.16}, {0.84, 0.46, 0.66, 0.40, 0.86, 0.40},
        {0.66, 0.52, 0.82, 0.50, 0.72, 0.50}, {0.70, 0.62, 0.74, 0.56, 0.74, 0.60},
        {0.58, 0.78, 0.66, 0.70, 0.66, 0.76}, {0.30, 0.82, 0.48, 0.84, 0.38, 0.84},
        {0.30, 0.10, 0.18, 0.62, 0.20, 0.30},
    };
    QPainterPath path;
    path.moveTo(p.at(0.34, 0.10));
    for (const Curve& curve : kCurves)
        path.cubicTo(p.at(curve.c1A, curve.c1B), p.at(curve.c2A, curve.c2B), p.at(curve.endA, curve.endB));
    // The last curve ends at (0.30, 0.10); closing adds the short line back to the start at (0.34,
    // 0.10).
    path.closeSubpath();
    return path;
}

QPainterPath smile(const Frame& p)
{
    QPainterPath path;
    path.moveTo(p.at(0.12, 0.5));
    path.quadTo(p.at(0.5, 0.18), p.at(0.88, 0.5));
    path.moveTo(p.at(0.12, 0.5));
    path.quadTo(p.at(0.5, 0.82), p.at(0.88, 0.5));
    // Five ticks at 0.3 to 0.7 across. They span 0.42 to 0.58 down, which keeps them between the
    // two lip curves.
    for (int i = 0; i < 5; ++i) {
        const double x = 0.3 + i * 0.1;
        addLine(path, p.at(x, 0.42), p.at(x, 0.58));
    }
    return path;
}

QPainterPath dentalArch(const Frame& p)
{
    QPainterPath path;
    path.moveTo(p.at(0.16, 0.16));
    // The control points at 1.05 lie below the frame, but the curve itself turns at about 0.83.
    path.cubicTo(p.at(0.30, 1.05), p.at(0.70, 1.05), p.at(0.84, 0.16));
    path.moveTo(p.at(0.34, 0.18));
    path.cubicTo(p.at(0.40, 0.80), p.at(0.60, 0.80), p.at(0.66, 0.18));
    for (int i = 0; i < 6; ++i) {
        // The angles run from 0.1 to 0.9 of a half turn, which spaces the six ticks evenly about
        // the middle.
        const double angle = (0.1 + i * 0.16) * std::numbers::pi;
        addLine(path, p.at(0.5 - 0.34 * std::cos(angle), 0.32 + 0.48 * std::sin(angle)),
                p.at(0.5 - 0.22 * std::cos(angle), 0.32 + 0.30 * std::sin(angle)));
    }
    return path;
}

QPainterPath radiograph(const Frame& p)
{
    const QRectF& rect = p.rect();
    const double corner = 0.04 * rect.width();
    QPainterPath path;
    path.addRoundedRect(
        rect.adjusted(0.12 * rect.width(), 0.18 * rect.height(), -0.12 * rect.width(), -0.18 * rect.height()), corner,
        corner);
    addLine(path, p.at(0.5, 0.3), p.at(0.5, 0.7));
    addLine(path, p.at(0.3, 0.5), p.at(0.7, 0.5));
    return path;
}

} // namespace

QPainterPath path(ABOSlot slot, const QRectF& rect)
{
    const Frame frame(rect);
    switch (slot) {
    case ABOSlot::frontalRest:
    case ABOSlot::frontalSmiling:
        return frontalFace(frame);
    case ABOSlot::profileRight:
    case ABOSlot::profileLeft:
        return profileFace(frame);
    case ABOSlot::intraoralFrontal:
    case ABOSlot::intraoralOpenBite:
    case ABOSlot::buccalRight:
    case ABOSlot::buccalLeft:
        return smile(frame);
    case ABOSlot::occlusalUpper:
    case ABOSlot::occlusalLower:
        return dentalArch(frame);
    case ABOSlot::panoramic:
    case ABOSlot::ceph:
        return radiograph(frame);
    }
    return {};
}

bool mirrored(ABOSlot slot)
{
    return slot == ABOSlot::profileLeft;
}

} // namespace calipra::SlotSilhouette

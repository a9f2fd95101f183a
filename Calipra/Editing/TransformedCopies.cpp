/*
 * Builds altered copies of a photo, each named and paired with the slot the altered picture
 * belongs in. Every copy starts from the original photo, so the changes never add up, and which
 * flips are included depends on the slot.
 */
#include "Calipra/Editing/TransformedCopies.h"

#include <QTransform>

#include <algorithm>

namespace calipra::TransformedCopies {

namespace {

// Holds for a left-right flip only; views without a side keep their slot.
ABOSlot mirroredSlot(ABOSlot slot)
{
    switch (slot) {
    case ABOSlot::buccalLeft:
        return ABOSlot::buccalRight;
    case ABOSlot::buccalRight:
        return ABOSlot::buccalLeft;
    case ABOSlot::profileLeft:
        return ABOSlot::profileRight;
    case ABOSlot::profileRight:
        return ABOSlot::profileLeft;
    default:
        return slot;
    }
}

} // namespace

QImage exposed(const QImage& photo, double gain)
{
    // The 32-bit format is what lets each row be accessed as QRgb below.
    QImage result = photo.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Rounds to nearest and caps at 255: at gain 1.3, 200 would give 260 and becomes 255.
            const auto scaled = [gain](int channel) { return std::min(255, int(channel * gain + 0.5)); };
            row[x] = qRgb(scaled(qRed(row[x])), scaled(qGreen(row[x])), scaled(qBlue(row[x])));
        }
    }
    return result;
}

QImage turned(const QImage& photo, double degrees)
{
    const QImage rotated = photo.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // Rotation enlarges the image and leaves empty corners, so only the centre is kept. At 15
    // degrees a 3:2 photo allows about 0.74 of each side; a larger angle needs a smaller share.
    const QSize kept = photo.size() * 0.72;
    return rotated.copy((rotated.width() - kept.width()) / 2, (rotated.height() - kept.height()) / 2, kept.width(),
                        kept.height());
}

QList<Copy> of(const QImage& photo, ABOSlot slot)
{
    QList<Copy> copies{
        {QStringLiteral("mirrored"), photo.mirrored(true, false), mirroredSlot(slot)},
        {QStringLiteral("turned15left"), turned(photo, -15), slot},
        {QStringLiteral("turned15right"), turned(photo, 15), slot},
        {QStringLiteral("cropped"),
         photo.copy(photo.width() / 10, photo.height() / 12, photo.width() * 8 / 10, photo.height() * 10 / 12), slot},
        {QStringLiteral("darker"), exposed(photo, 0.6), slot},
        {QStringLiteral("brighter"), exposed(photo, 1.3), slot},
    };
    // A top-bottom flip leaves left and right in place, so the slot stays.
    if (region(slot) == ABORegion::intraoral)
        copies.append({QStringLiteral("upsidedown"), photo.mirrored(false, true), slot});
    // Flipping both ways equals a half turn.
    if (slot == ABOSlot::occlusalUpper || slot == ABOSlot::occlusalLower)
        copies.append({QStringLiteral("turnedhalfway"), photo.mirrored(true, true), slot});
    return copies;
}

} // namespace calipra::TransformedCopies

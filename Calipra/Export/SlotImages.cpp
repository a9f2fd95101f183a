#include "Calipra/Export/SlotImages.h"

#include <QtConcurrent/QtConcurrentMap>

namespace calipra {

SlotImages SlotImages::load(const QList<ABOSlot>& slots, const ImageProvider& load, QThreadPool* pool)
{
    const QList<std::optional<QImage>> loaded
        = QtConcurrent::blockingMapped<QList<std::optional<QImage>>>(pool, slots, load);
    SlotImages images;
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (loaded.at(i))
            images.m_images.insert_or_assign(slots.at(i), *loaded.at(i));
    }
    return images;
}

std::optional<QImage> SlotImages::image(ABOSlot slot) const
{
    const auto found = m_images.find(slot);
    if (found == m_images.end())
        return std::nullopt;
    return found->second;
}

ImageProvider SlotImages::provider() const
{
    return [images = *this](ABOSlot slot) { return images.image(slot); };
}

QList<SlotImage> SlotImages::pairs(const QList<ABOSlot>& order) const
{
    QList<SlotImage> result;
    result.reserve(order.size());
    for (const ABOSlot slot : order)
        result.append(SlotImage { slot, image(slot) });
    return result;
}

} // namespace calipra

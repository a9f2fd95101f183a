/*
 * Runs one load per slot on a thread pool and hands the results out by slot. The slot list and the
 * future sit in one shared block where a slot's position is also its result's position, so a
 * lookup finds the position first and then blocks on that result alone.
 */
#include "Calipra/Export/SlotImages.h"

#include <QtConcurrent/QtConcurrentMap>

namespace calipra {

struct SlotImages::Loads {
    Loads(const QList<ABOSlot>& asked, QFuture<std::optional<QImage>> running)
        : slots(asked)
        , results(std::move(running))
    {
    }
    Loads(const Loads&) = delete;
    Loads& operator=(const Loads&) = delete;
    // The loads may refer to the caller's data; none may outlive the last copy.
    ~Loads() { results.waitForFinished(); }

    QList<ABOSlot> slots;
    QFuture<std::optional<QImage>> results;
};

QThreadPool* SlotImages::loadPool()
{
    static QThreadPool pool;
    return &pool;
}

SlotImages SlotImages::start(const QList<ABOSlot>& slots, const ImageProvider& load, QThreadPool* pool)
{
    SlotImages images;
    // mapped keeps results in input order however the loads finish, which is what lets image find
    // a result by its slot's position.
    images.m_loads = std::make_shared<const Loads>(slots, QtConcurrent::mapped(pool, slots, load));
    return images;
}

std::optional<QImage> SlotImages::image(ABOSlot slot) const
{
    const qsizetype index = m_loads->slots.indexOf(slot);
    if (index < 0)
        return std::nullopt;
    return m_loads->results.resultAt(static_cast<int>(index));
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
        result.append(SlotImage{slot, image(slot)});
    return result;
}

} // namespace calipra

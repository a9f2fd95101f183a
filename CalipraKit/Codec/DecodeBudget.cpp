/*
 * Counts the bytes promised to running decodes and makes a thread wait until its request fits.
 * Each take returns a Share whose destructor hands the bytes back and wakes the waiters. A mutex
 * guards the count.
 */
#include "CalipraKit/Codec/DecodeBudget.h"

#include <algorithm>
#include <utility>

namespace calipra::ImageCodec {

DecodeBudget::DecodeBudget(qint64 capacityBytes)
    : m_capacity(capacityBytes)
{
}

DecodeBudget& DecodeBudget::shared()
{
    static DecodeBudget budget(kSharedBytes);
    return budget;
}

DecodeBudget::Share DecodeBudget::take(qint64 bytes)
{
    bytes = std::max<qint64>(bytes, 0);
    std::unique_lock lock(m_mutex);
    // An empty budget admits any request, so one above the capacity runs alone instead of waiting
    // forever.
    m_freed.wait(lock, [&] { return m_inUse == 0 || m_inUse + bytes <= m_capacity; });
    m_inUse += bytes;
    return Share(this, bytes);
}

qint64 DecodeBudget::inUse() const
{
    const std::lock_guard lock(m_mutex);
    return m_inUse;
}

void DecodeBudget::giveBack(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_inUse -= bytes;
    }
    // Waiters ask for different sizes, so waking just one could pick one that still does not fit.
    m_freed.notify_all();
}

DecodeBudget::Share::Share(DecodeBudget* budget, qint64 bytes)
    : m_budget(budget)
    , m_bytes(bytes)
{
}

DecodeBudget::Share::Share(Share&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
{
}

DecodeBudget::Share::~Share()
{
    if (m_budget != nullptr)
        m_budget->giveBack(m_bytes);
}

} // namespace calipra::ImageCodec

/*
 * Passes byte pieces between threads through a bounded queue, with one mutex guarding the queue
 * and both stop flags. Producer and consumer wait on the same condition variable, so each change
 * wakes all waiters to recheck their own condition.
 */
#include "CalipraKit/Crypto/PiecePipe.h"

#include <algorithm>

namespace calipra {

// At least 1, since push() could never find room with a capacity of 0.
PiecePipe::PiecePipe(int capacity)
    : m_capacity(static_cast<size_t>(std::max(capacity, 1)))
{
}

bool PiecePipe::push(QByteArray piece)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_abandoned || m_pieces.size() < m_capacity; });
    if (m_abandoned)
        return false;
    m_pieces.push_back(std::move(piece));
    m_changed.notify_all();
    return true;
}

void PiecePipe::close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
}

std::optional<QByteArray> PiecePipe::pop()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_closed || m_abandoned || !m_pieces.empty(); });
    // After close() the waiting pieces still drain; abandon() ends at once.
    if (m_abandoned || m_pieces.empty())
        return std::nullopt;
    QByteArray piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_changed.notify_all();
    return piece;
}

bool PiecePipe::abandoned()
{
    const std::lock_guard lock(m_mutex);
    return m_abandoned;
}

void PiecePipe::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_pieces.clear();
    m_changed.notify_all();
}

} // namespace calipra

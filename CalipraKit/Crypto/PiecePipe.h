#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace calipra {

// Pieces of bytes handed from one thread to another in order. At most `capacity` wait, so a
// producer that is faster than its consumer holds a few pieces, never the whole stream.
class PiecePipe {
public:
    explicit PiecePipe(int capacity);

    // Waits for room. False once the consumer has given up: the piece is dropped.
    bool push(QByteArray piece);
    // The producer has no more pieces.
    void close();

    // Waits for the next piece; none once the producer has closed and every piece was taken, or
    // once the pipe is abandoned.
    [[nodiscard]] std::optional<QByteArray> pop();
    // Either side stops: the waiting pieces go, the producer's next push fails and the consumer's
    // next pop finds none.
    void abandon();
    // Whether a side stopped, rather than the producer having closed.
    [[nodiscard]] bool abandoned();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    const size_t m_capacity;
    bool m_closed = false;
    bool m_abandoned = false;
};

} // namespace calipra

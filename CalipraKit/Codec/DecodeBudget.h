#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

namespace calipra::ImageCodec {

// The memory the images being decoded at one time may take, counted by the size they declare
// before any pixel is decoded. A decode waits until its share fits beside the others; one larger
// than the whole budget waits until it is alone. So however many photos a batch hands to however
// many threads, their decoding stays within about the budget.
class DecodeBudget {
public:
    // What every decoder of the process shares: enough for twenty 12-megapixel photos at once.
    static constexpr qint64 kSharedBytes = qint64(1) << 30;

    explicit DecodeBudget(qint64 capacityBytes);
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // The budget of every decoder in the process: a fixed size, read from no setting.
    [[nodiscard]] static DecodeBudget& shared();

    // A share of the budget, given back when the object goes.
    class Share {
    public:
        Share(Share&& other) noexcept;
        Share& operator=(Share&&) = delete;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share();

    private:
        friend class DecodeBudget;
        Share(DecodeBudget* budget, qint64 bytes);
        DecodeBudget* m_budget;
        qint64 m_bytes;
    };

    // Waits until `bytes` fit, then takes them.
    [[nodiscard]] Share take(qint64 bytes);
    // What the shares taken now hold together.
    [[nodiscard]] qint64 inUse() const;

    // The bytes a decoder may hold for an image declaring that size: the decoded pixels, or a
    // progressive JPEG's coefficients, which take about as much.
    [[nodiscard]] static qint64 bytesFor(qint64 width, qint64 height) { return width * height * 4; }

private:
    void giveBack(qint64 bytes);

    const qint64 m_capacity;
    qint64 m_inUse = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
};

} // namespace calipra::ImageCodec

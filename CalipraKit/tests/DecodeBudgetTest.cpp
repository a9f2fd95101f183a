/*
 * Counts what threads hold of a DecodeBudget at once. One test lets eight threads compete for
 * shares and records the peak; the other uses a flag and a pause of 100 ms to see who is kept
 * waiting. Shares are given back by their destructors, so the scope of a share, or resetting the
 * optional around it, decides when others go on.
 */
#include "CalipraKit/Codec/DecodeBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace calipra::ImageCodec {
namespace {

TEST(DecodeBudget, ManyDecodersAtOnceNeverHoldMoreThanTheBudget)
{
    DecodeBudget budget(100);
    std::atomic<qint64> most = 0;
    std::vector<std::thread> decoders;
    for (int thread = 0; thread < 8; ++thread) {
        decoders.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                // Two shares of 40 fit in 100 and a third would make 120, so a working budget
                // peaks at 80.
                const DecodeBudget::Share share = budget.take(40);
                qint64 seen = most.load();
                const qint64 now = budget.inUse();
                // A failed exchange reloads seen, so the loop ends once the stored peak is at
                // least now.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::yield();
            }
        });
    }
    for (std::thread& decoder : decoders)
        decoder.join();
    EXPECT_LE(most.load(), 100);
    EXPECT_GE(most.load(), 40);
    EXPECT_EQ(budget.inUse(), 0) << "every share is given back";
}

TEST(DecodeBudget, DecodeLargerThanTheBudgetRunsAloneAndTheOthersWaitForIt)
{
    DecodeBudget budget(100);
    std::optional<DecodeBudget::Share> large = budget.take(250);
    EXPECT_EQ(budget.inUse(), 250);

    std::atomic<bool> smallTaken = false;
    std::thread small([&] {
        const DecodeBudget::Share share = budget.take(10);
        smallTaken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(smallTaken.load()) << "nothing decodes beside a decode over the budget";
    large.reset();
    small.join();
    EXPECT_TRUE(smallTaken.load());

    // And one over the budget waits for the smaller ones in its way.
    std::optional<DecodeBudget::Share> held = budget.take(10);
    std::atomic<bool> largeTaken = false;
    std::thread waiting([&] {
        const DecodeBudget::Share share = budget.take(250);
        largeTaken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(largeTaken.load());
    held.reset();
    waiting.join();
    EXPECT_TRUE(largeTaken.load());
}

} // namespace
} // namespace calipra::ImageCodec

/*
 * Loads slot photos on a thread pool and checks that the result can't be told from serial loading.
 * photoFor is the loader and also the reference: it gives the same answer for a slot each time, so
 * parallel results can be compared with a fresh call. Further tests pin down the lifetime rule,
 * that destruction waits for running loads, and that loads really overlap.
 */
#include "Calipra/Export/SlotImages.h"
#include "Calipra/Export/ABOExporter.h"

#include "ExportTestSupport.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace calipra {
namespace {

using namespace testing;

// Radiographs and every third slot have no photo; the others a colour of their own.
std::optional<QImage> photoFor(ABOSlot slot)
{
    const int index = static_cast<int>(slot);
    // Index 4 outside the radiographs gives a 34 x 20 image of hue 120, while index 5 gives none
    // since 5 % 3 = 2. Size and colour both differ, so a mix-up of slots shows. Hues must stay
    // below 360, which index 12 would break.
    if (region(slot) == ABORegion::radiograph || index % 3 == 2)
        return std::nullopt;
    return solidImage(30 + index, 20, QColor::fromHsv(index * 30, 255, 255));
}

TEST(SlotImages, ParallelLoadEqualsLoadingOneAfterAnother)
{
    const SlotImages images = SlotImages::start(ABOSlots::allCases(), photoFor);
    const ImageProvider provider = images.provider();
    for (const ABOSlot slot : ABOSlots::allCases()) {
        EXPECT_EQ(images.image(slot), photoFor(slot)) << rawValue(slot).toStdString();
        EXPECT_EQ(provider(slot), photoFor(slot));
    }
    const QList<ABOSlot> order{ABOSlot::ceph, ABOSlot::frontalRest, ABOSlot::occlusalLower};
    // The pairs must come back in the order asked for, not in slot order.
    const QList<SlotImage> pairs = images.pairs(order);
    ASSERT_EQ(pairs.size(), 3);
    for (qsizetype i = 0; i < order.size(); ++i) {
        EXPECT_EQ(pairs.at(i).slot, order.at(i));
        EXPECT_EQ(pairs.at(i).image, photoFor(order.at(i)));
    }
}

TEST(SlotImages, RecordDrawnFromThemIsTheRecordDrawnFromSerialLoads)
{
    const std::optional<QImage> serial = ABOExporter::render("P001  \u00b7  T0", photoFor, QSizeF(2480, 3508));
    // The temporary SlotImages lives until the end of this full expression, so it outlasts the
    // drawing that calls its provider.
    const std::optional<QImage> parallel = ABOExporter::render(
        "P001  \u00b7  T0", SlotImages::start(ABOSlots::allCases(), photoFor).provider(), QSizeF(2480, 3508));
    ASSERT_TRUE(serial && parallel);
    EXPECT_TRUE(*serial == *parallel);
}

TEST(SlotImages, LastCopyWaitsForLoadsStillRunning)
{
    // Atomic because the loads count from pool threads; declared outside the block so that it
    // outlives them.
    std::atomic<int> finished = 0;
    const auto slowLoad = [&finished](ABOSlot slot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++finished;
        return photoFor(slot);
    };
    {
        // No image is asked for, so the wait can come only from the destructor at the closing
        // brace.
        const SlotImages unused = SlotImages::start(ABOSlots::allCases(), slowLoad);
    }
    EXPECT_EQ(finished, ABOSlots::allCases().size());
}

TEST(SlotImages, SlotsNotLoadedHaveNoImage)
{
    const SlotImages images = SlotImages::start({ABOSlot::frontalRest}, photoFor);
    EXPECT_TRUE(images.image(ABOSlot::frontalRest).has_value());
    EXPECT_FALSE(images.image(ABOSlot::frontalSmiling).has_value());
}

TEST(SlotImages, LoadsSeveralSlotsAtOnce)
{
    // Each load waits until the other has started: loading one after another would time out.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool overlapped = true;
    const auto load = [&](ABOSlot slot) -> std::optional<QImage> {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        // Waiting releases the mutex, which lets the other load enter and raise the count to 2.
        // The count never falls, so a late waker still passes.
        if (!changed.wait_for(lock, std::chrono::seconds(5), [&] { return started >= 2; }))
            overlapped = false;
        return photoFor(slot);
    };
    QThreadPool pool;
    // Two threads are the least that can overlap, and a pool of its own keeps the test independent
    // of the machine's core count.
    pool.setMaxThreadCount(2);
    const SlotImages images = SlotImages::start({ABOSlot::frontalRest, ABOSlot::buccalLeft}, load, &pool);
    EXPECT_TRUE(overlapped);
    EXPECT_EQ(images.image(ABOSlot::buccalLeft), photoFor(ABOSlot::buccalLeft));
}

} // namespace
} // namespace calipra

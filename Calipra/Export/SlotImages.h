#pragma once

#include "Calipra/Export/ImageProvider.h"
#include "Calipra/Export/SlotImage.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace calipra {

// The export photos of one record, prepared on worker threads while the caller's thread draws:
// asking for a slot's photo waits for that photo only, so drawing starts with the first one.
// Copies share the same photos.
class SlotImages {
public:
    // Starts load for every slot, several at a time on the pool's threads, and returns at once.
    // The photos are the same as calling load for each slot in turn, so load must be safe to
    // call concurrently and must not throw. Whatever load refers to must outlive every copy of
    // the result: the last copy to go waits for the loads still running.
    [[nodiscard]] static SlotImages start(const QList<ABOSlot>& slots, const ImageProvider& load,
                                          QThreadPool* pool = loadPool());
    // The pool the loads run on unless told otherwise. Not Qt's global pool: the window's own
    // painting waits for that pool's threads, and a photo load holds one for a long time.
    [[nodiscard]] static QThreadPool* loadPool();

    // Waits for the slot's photo; none for a slot that was not asked for or whose load gave none.
    [[nodiscard]] std::optional<QImage> image(ABOSlot slot) const;
    // A provider answering from these photos; it keeps them alive.
    [[nodiscard]] ImageProvider provider() const;
    // The photos in the given slot order, none where a slot has none; waits for them.
    [[nodiscard]] QList<SlotImage> pairs(const QList<ABOSlot>& order) const;

private:
    struct Loads;
    std::shared_ptr<const Loads> m_loads;
};

} // namespace calipra

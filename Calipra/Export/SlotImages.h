#pragma once

#include "Calipra/Export/ImageProvider.h"
#include "Calipra/Export/SlotImage.h"

#include <QImage>
#include <QList>
#include <QThreadPool>

#include <map>
#include <optional>

namespace calipra {

// The export photos of one record, prepared before drawing so that decoding can use every
// core while the drawing itself stays on the caller's thread.
class SlotImages {
public:
    // Calls load once for every slot, several at a time on the pool's threads, and keeps what
    // it returns. The result is the same as calling load for each slot in turn, so load must be
    // safe to call concurrently and must not throw.
    [[nodiscard]] static SlotImages load(const QList<ABOSlot>& slots, const ImageProvider& load,
        QThreadPool* pool = QThreadPool::globalInstance());

    // None for a slot that was not loaded or whose load returned none.
    [[nodiscard]] std::optional<QImage> image(ABOSlot slot) const;
    // A provider answering from the kept photos, valid after this object is gone.
    [[nodiscard]] ImageProvider provider() const;
    // The kept photos in the given slot order, none where a slot has none.
    [[nodiscard]] QList<SlotImage> pairs(const QList<ABOSlot>& order) const;

private:
    std::map<ABOSlot, QImage> m_images;
};

} // namespace calipra

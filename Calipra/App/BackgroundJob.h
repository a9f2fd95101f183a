#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <utility>

namespace calipra {

// The order in which queued background work starts when the threads are busy: what the user is
// looking at first, the folder import's copies before its classification (so that groups finish
// early), quality checks last. A long run has its thread to itself.
enum class JobPriority : int { qualityCheck = 0, folderClassification = 1, folderCopy = 2, thumbnail = 3, longRun = 4 };

// Runs work on one of the pool's threads and hands its result to apply on the receiver's thread,
// through that thread's event loop. Work must not touch the receiver, and the receiver must outlive
// the pool's work (waiting for the pool before deleting it): a result that arrives after the receiver
// is gone is dropped with it.
template <typename Work, typename Apply>
void runInBackground(QThreadPool& pool, JobPriority priority, QObject* receiver, Work work, Apply apply)
{
    pool.start(
        [receiver, work = std::move(work), apply = std::move(apply)]() mutable {
            auto result = work();
            QMetaObject::invokeMethod(
                receiver,
                [apply = std::move(apply), result = std::move(result)]() mutable { apply(std::move(result)); },
                Qt::QueuedConnection);
        },
        static_cast<int>(priority));
}

} // namespace calipra

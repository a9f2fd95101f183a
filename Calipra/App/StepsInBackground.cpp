/*
 * Queues one long-run task that works through the steps and posts each result to the receiver's
 * thread. A step that returns false does not end the run; its result is only passed on.
 */
#include "Calipra/App/StepsInBackground.h"

#include <QMetaObject>

namespace calipra {

void runStepsInBackground(const BackgroundWorkers& workers, QObject* receiver, QList<std::function<bool()>> steps,
                          std::function<void(int done, bool succeeded)> progress, std::function<void()> finish)
{
    // The workers are captured by reference and must outlive the task.
    workers.longRuns().start([&workers, receiver, steps = std::move(steps), progress = std::move(progress),
                              finish = std::move(finish)] {
        for (int index = 0; index < steps.size(); ++index) {
            // Checked between steps, so a step already started runs to its end.
            if (workers.stopping())
                return;
            const bool succeeded = steps[index]();
            QMetaObject::invokeMethod(
                receiver, [progress, done = index + 1, succeeded] { progress(done, succeeded); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(receiver, finish, Qt::QueuedConnection);
    });
}

} // namespace calipra

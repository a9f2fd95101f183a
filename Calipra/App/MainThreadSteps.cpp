/*
 * Works through a counted job by letting each zero-delay timer shot run one step and then queue
 * the next. The shared Run carries the callbacks and the position from shot to shot.
 */
#include "Calipra/App/MainThreadSteps.h"

#include <QTimer>

#include <memory>

namespace calipra::MainThreadSteps {
namespace {

struct Run {
    QObject* context;
    int count;
    std::function<void(int)> step;
    std::function<void()> finish;
    int next = 0;
};

// A count of 2 takes three shots: step 0, step 1, then finish. A count of 0 finishes on the first.
void schedule(const std::shared_ptr<Run>& run)
{
    QTimer::singleShot(0, run->context, [run] {
        if (run->next == run->count) {
            run->finish();
            return;
        }
        run->step(run->next++);
        schedule(run);
    });
}

} // namespace

void run(QObject* context, int count, std::function<void(int)> step, std::function<void()> finish)
{
    schedule(std::make_shared<Run>(Run { context, count, std::move(step), std::move(finish) }));
}

} // namespace calipra::MainThreadSteps

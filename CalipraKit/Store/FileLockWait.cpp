#include "CalipraKit/Store/FileLockWait.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace calipra::FileLockWait {
namespace {

// What the waiting thread and the caller share; whichever is last to look closes the descriptor
// when the caller has given up.
struct Wait {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool locked = false;
    bool abandoned = false;
};

bool lockBlocking(int descriptor)
{
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

bool lockExclusive(int descriptor, std::chrono::milliseconds wait)
{
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK || wait <= std::chrono::milliseconds::zero()) {
        ::close(descriptor);
        return false;
    }
    // A blocked flock cannot be cancelled, so the wait runs on its own thread and the caller
    // waits for it with a timeout.
    const auto shared = std::make_shared<Wait>();
    std::thread([shared, descriptor] {
        const bool locked = lockBlocking(descriptor);
        const std::lock_guard guard(shared->mutex);
        if (shared->abandoned) {
            ::close(descriptor);
            return;
        }
        shared->locked = locked;
        shared->done = true;
        shared->finished.notify_one();
    }).detach();

    std::unique_lock guard(shared->mutex);
    if (shared->finished.wait_for(guard, wait, [&] { return shared->done; })) {
        if (!shared->locked)
            ::close(descriptor);
        return shared->locked;
    }
    shared->abandoned = true;
    return false;
}

} // namespace calipra::FileLockWait

#pragma once

#include <chrono>

// An exclusive flock with a bounded wait. The kernel queues the waiters of a lock and wakes them
// when it is let go, so a waiter gets it as soon as it is free; polling would add up to its
// interval to every hand-over and leave the order to chance.
namespace calipra::FileLockWait {

// Locks the open file, waiting up to `wait`. On failure the descriptor is no longer the caller's:
// it is closed at once, or, when the wait ran out, by the waiting thread, which lets the lock go
// the moment the kernel hands it over.
[[nodiscard]] bool lockExclusive(int descriptor, std::chrono::milliseconds wait);

} // namespace calipra::FileLockWait

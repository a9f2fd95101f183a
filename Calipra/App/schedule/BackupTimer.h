#pragma once

#include <QTime>

namespace calipra {

// The user's timer that runs scheduled backups while the window is closed too. Each operation
// throws std::runtime_error with the reason when the timer could not be changed.
class BackupTimer {
public:
    virtual ~BackupTimer() = default;

    // Runs the scheduled backup every day at the time, and at the next start after a missed one.
    virtual void runDailyAt(QTime time) = 0;
    // No more runs by the timer.
    virtual void stop() = 0;
    // One run now, apart from the window, which may be closing.
    virtual void runOnce() = 0;
};

} // namespace calipra

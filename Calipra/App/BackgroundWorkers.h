#pragma once

#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace calipra {

// The model's worker threads: a pool for short jobs, and one thread for long runs (batch exports,
// backups), so that a long run never holds up the short jobs the window waits for. Going away, it
// tells the long runs to stop, drops the jobs that have not started and waits for the running
// ones, so that no result arrives for a model that is gone.
class BackgroundWorkers {
public:
    BackgroundWorkers()
    {
        m_pool.setMaxThreadCount(QThread::idealThreadCount());
        m_longRuns.setMaxThreadCount(1);
    }
    ~BackgroundWorkers() { stop(); }
    BackgroundWorkers(const BackgroundWorkers&) = delete;
    BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

    // The pools synchronise themselves, so even a const user may queue work on them.
    [[nodiscard]] QThreadPool& pool() const { return m_pool; }
    // Long runs go one after another.
    [[nodiscard]] QThreadPool& longRuns() const { return m_longRuns; }
    // Tells the long runs to stop, drops the jobs not started and waits for the running ones; the
    // owner of what they report to calls it before that goes.
    void stop()
    {
        m_stopping = true;
        for (QThreadPool* pool : {&m_longRuns, &m_pool}) {
            pool->clear();
            pool->waitForDone();
        }
    }
    // True once the workers are going away: a long run stops between its steps.
    [[nodiscard]] bool stopping() const { return m_stopping; }

private:
    mutable QThreadPool m_pool;
    mutable QThreadPool m_longRuns;
    std::atomic_bool m_stopping = false;
};

} // namespace calipra

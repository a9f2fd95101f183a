#pragma once

#include <QThread>
#include <QThreadPool>

namespace calipra {

// The model's worker threads. Going away, it drops the jobs that have not started and waits for
// the running ones, so that no result arrives for a model that is gone.
class BackgroundWorkers {
public:
    BackgroundWorkers() { m_pool.setMaxThreadCount(QThread::idealThreadCount()); }
    ~BackgroundWorkers()
    {
        m_pool.clear();
        m_pool.waitForDone();
    }
    BackgroundWorkers(const BackgroundWorkers&) = delete;
    BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

    // The pool synchronises itself, so even a const user may queue work on it.
    [[nodiscard]] QThreadPool& pool() const { return m_pool; }

private:
    mutable QThreadPool m_pool;
};

} // namespace calipra

#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QLockFile;

namespace calipra {

// The process that holds a library's lock, as its lock file names it.
struct LibraryLockHolder {
    qint64 processID = 0;
    QString hostName;
    QString application;

    bool operator==(const LibraryLockHolder&) const = default;
};

// The exclusive right to change one library: a lock file in its data folder, held from a
// successful tryLock until the object goes. A lock left by a process that has died on this
// computer is taken over; one held from another computer (a library on a shared drive) is not,
// since only that computer can tell whether its holder still runs.
class LibraryLock {
public:
    explicit LibraryLock(const QString& dataDirectory);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    [[nodiscard]] static QString lockFilePath(const QString& dataDirectory);

    // Takes the lock, waiting up to `wait` for its holder to let go. True when it is held.
    [[nodiscard]] bool tryLock(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    [[nodiscard]] bool isLocked() const;
    // Who holds the lock after tryLock failed; none when the lock file could not be read, or when
    // the lock could not be made at all (a folder that cannot be written).
    [[nodiscard]] std::optional<LibraryLockHolder> holder() const;
    // Why tryLock failed, in a sentence: who holds the lock, or why the lock file cannot be made.
    [[nodiscard]] QString failureReason() const;

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace calipra

#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace calipra {

// The process that holds a library's lock, as its lock file names it.
struct LibraryLockHolder {
    qint64 processID = 0;
    QString hostName;
    QString application;

    bool operator==(const LibraryLockHolder&) const = default;
};

// The exclusive right to change one library, held from a successful tryLock until the object goes:
// an flock on a lock file in its data folder, which names its holder. Waiting writers queue in the
// kernel and each is woken as soon as the one before lets go, so a queue of short writers takes
// about the sum of their work. The kernel lets go of the lock of a process that dies, so a file
// left behind, whatever it holds, keeps nobody out. A lock file naming another computer (a library
// on a shared drive, where flock may not reach that computer's holder) is not taken over, since
// only that computer can tell whether its holder still runs.
class LibraryLock {
public:
    explicit LibraryLock(const QString& dataDirectory);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    [[nodiscard]] static QString lockFilePath(const QString& dataDirectory);

    // Takes the lock, waiting up to `wait` for its holder to let go. True when it is held.
    [[nodiscard]] bool tryLock(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    [[nodiscard]] bool isLocked() const { return m_descriptor >= 0; }
    // Who holds the lock after tryLock failed; none when the lock file could not be read, or when
    // the lock could not be made at all (a folder that cannot be written).
    [[nodiscard]] std::optional<LibraryLockHolder> holder() const;
    // Why tryLock failed, in a sentence: who holds the lock, or why the lock file cannot be made.
    [[nodiscard]] QString failureReason() const;

private:
    enum class Failure { none, held, heldElsewhere, cannotCreate, cannotWrite };

    // Holds the lock on the open file when it names no other computer, and writes this process into it.
    bool claim(int descriptor);

    QString m_path;
    int m_descriptor = -1;
    Failure m_failure = Failure::none;
    int m_error = 0;
};

} // namespace calipra

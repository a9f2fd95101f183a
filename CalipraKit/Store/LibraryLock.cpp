/*
 * Lets one LibraryLock at a time hold a data directory, through an exclusive flock on a file whose
 * text names the holder. tryLock opens the file, waits for the lock, checks that the path still
 * leads to the same file and hands the descriptor to claim, which reads the earlier holder's text
 * before writing its own. A failed attempt leaves its kind in m_failure and, for a file that
 * cannot be opened or written, errno in m_error; failureReason builds its message from these and
 * from holder.
 */
#include "CalipraKit/Store/LibraryLock.h"

#include "CalipraKit/Store/FileLockWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calipra {
namespace {

// The file's first bytes name its holder; anything longer is not a lock file this system wrote.
constexpr qsizetype kHolderBytes = 4096;

// The lock file, made when missing, private to its owner whatever made it before. A symbolic link
// planted at its name is replaced, never followed.
int openLockFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes open fail with ELOOP on a symbolic link, which the retry below depends on;
    // O_CLOEXEC keeps programs started by this one from inheriting the descriptor and, with it,
    // the lock.
    constexpr int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int descriptor = ::open(name.constData(), flags, S_IRUSR | S_IWUSR);
    if (descriptor < 0 && errno == ELOOP && ::unlink(name.constData()) == 0)
        descriptor = ::open(name.constData(), flags, S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
        static_cast<void>(::fchmod(descriptor, S_IRUSR | S_IWUSR));
    return descriptor;
}

// False once the holder before has let go and removed the file, or another has replaced it: a
// lock on that file keeps nobody out.
bool isStillLinked(int descriptor, const QString& path)
{
    struct stat open { };
    struct stat named { };
    return ::fstat(descriptor, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The lines "process id, application, host" as QLockFile writes them, so that a holder of an
// older version is named too.
std::optional<LibraryLockHolder> parseHolder(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    // The text "412\ncalipra\nhost\n" splits into four elements, the last empty; a newly made,
    // empty file gives one and so names no holder.
    if (lines.size() < 3)
        return std::nullopt;
    bool number = false;
    LibraryLockHolder holder{lines[0].trimmed().toLongLong(&number), QString::fromUtf8(lines[2].trimmed()),
                             QString::fromUtf8(lines[1].trimmed())};
    if (!number || holder.processID <= 0 || holder.hostName.isEmpty())
        return std::nullopt;
    return holder;
}

QByteArray readHolderText(int descriptor)
{
    QByteArray text(kHolderBytes, Qt::Uninitialized);
    const ssize_t read = ::pread(descriptor, text.data(), static_cast<size_t>(text.size()), 0);
    return read > 0 ? text.left(read) : QByteArray();
}

bool writeAll(int descriptor, const QByteArray& text)
{
    // Emptied first, since a shorter text would otherwise leave the tail of the former one behind.
    if (::ftruncate(descriptor, 0) != 0)
        return false;
    return ::pwrite(descriptor, text.constData(), static_cast<size_t>(text.size()), 0) == text.size()
           && ::fdatasync(descriptor) == 0;
}

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

} // namespace

LibraryLock::LibraryLock(const QString& dataDirectory)
    : m_path(lockFilePath(dataDirectory))
{
}

LibraryLock::~LibraryLock()
{
    if (!isLocked())
        return;
    // Removed while still held: a waiter that then gets the lock on it sees the file is gone.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}

QString LibraryLock::lockFilePath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("calipra.lock"));
}

bool LibraryLock::tryLock(std::chrono::milliseconds wait)
{
    if (isLocked())
        return true;
    m_failure = Failure::none;
    // One deadline covers every round of the loop, so a lock file that keeps being replaced does
    // not restart the wait: after 300 of 1000 ms the next round gets at most 700.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int descriptor = openLockFile(m_path);
        if (descriptor < 0) {
            m_error = errno;
            m_failure = Failure::cannotCreate;
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()));
        // On failure lockExclusive has taken over the descriptor, so closing it here as well could
        // close an unrelated file that was given the same number.
        if (!FileLockWait::lockExclusive(descriptor, left)) {
            m_failure = Failure::held;
            return false;
        }
        // The lock may have been won on a file its former holder has just unlinked; then the
        // descriptor is closed and the next round opens whatever the path names now.
        if (isStillLinked(descriptor, m_path))
            return claim(descriptor);
        ::close(descriptor);
    }
}

bool LibraryLock::claim(int descriptor)
{
    const std::optional<LibraryLockHolder> named = parseHolder(readHolderText(descriptor));
    // A name from this host is stale once the flock is won, because the kernel drops a lock when
    // its last descriptor closes; a name from another host may belong to a lock this kernel does
    // not see.
    if (named && named->hostName != QSysInfo::machineHostName()) {
        ::close(descriptor);
        m_failure = Failure::heldElsewhere;
        return false;
    }
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                              + QCoreApplication::applicationName().toUtf8() + '\n'
                              + QSysInfo::machineHostName().toUtf8() + '\n';
    if (!writeAll(descriptor, holder)) {
        // Saved before close, which may change errno.
        m_error = errno;
        ::close(descriptor);
        m_failure = Failure::cannotWrite;
        return false;
    }
    m_descriptor = descriptor;
    return true;
}

std::optional<LibraryLockHolder> LibraryLock::holder() const
{
    if (m_failure != Failure::held && m_failure != Failure::heldElsewhere)
        return std::nullopt;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseHolder(file.read(kHolderBytes));
}

QString LibraryLock::failureReason() const
{
    // holder reads the file afresh, so the other program may have removed it by now; the general
    // sentence below then stands in.
    if (const std::optional<LibraryLockHolder> found = holder()) {
        const QString application = found->application.isEmpty() ? QStringLiteral("Calipra") : found->application;
        return QCoreApplication::translate("LibraryLock", "The library is locked by %1 on %2 (process %3).")
            .arg(application, found->hostName, QString::number(found->processID));
    }
    if (m_failure == Failure::held || m_failure == Failure::heldElsewhere)
        return QCoreApplication::translate("LibraryLock", "The library is locked by another program.");
    if (isDiskFull(m_error))
        return QCoreApplication::translate("LibraryLock", "The disk is full, so the library cannot be locked.");
    if (m_failure == Failure::cannotCreate)
        return QCoreApplication::translate("LibraryLock",
                                           "The library's folder cannot be written, so it cannot be locked.");
    return QCoreApplication::translate("LibraryLock", "The library cannot be locked.");
}

} // namespace calipra

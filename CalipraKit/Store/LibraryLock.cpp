#include "CalipraKit/Store/LibraryLock.h"

#include "CalipraKit/Files/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStorageInfo>

namespace calipra {

LibraryLock::LibraryLock(const QString& dataDirectory)
    : m_folder(dataDirectory)
    , m_file(std::make_unique<QLockFile>(lockFilePath(dataDirectory)))
{
    // By default a lock older than 30 seconds counts as stale, which would hand an open window's
    // library to the next process; only a holder that has died may lose it.
    m_file->setStaleLockTime(std::chrono::milliseconds::zero());
}

LibraryLock::~LibraryLock() = default;

QString LibraryLock::lockFilePath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("calipra.lock"));
}

bool LibraryLock::tryLock(std::chrono::milliseconds wait)
{
    if (m_file->isLocked())
        return true;
    if (!m_file->tryLock(wait))
        return false;
    FileAccess::makeLockFilePrivate(lockFilePath(m_folder));
    return true;
}

bool LibraryLock::isLocked() const
{
    return m_file->isLocked();
}

std::optional<LibraryLockHolder> LibraryLock::holder() const
{
    if (m_file->error() != QLockFile::LockFailedError)
        return std::nullopt;
    LibraryLockHolder holder;
    if (!m_file->getLockInfo(&holder.processID, &holder.hostName, &holder.application))
        return std::nullopt;
    return holder;
}

QString LibraryLock::failureReason() const
{
    if (const std::optional<LibraryLockHolder> found = holder()) {
        const QString application = found->application.isEmpty() ? QStringLiteral("Calipra") : found->application;
        return QCoreApplication::translate("LibraryLock", "The library is locked by %1 on %2 (process %3).")
            .arg(application, found->hostName, QString::number(found->processID));
    }
    if (m_file->error() == QLockFile::LockFailedError)
        return QCoreApplication::translate("LibraryLock", "The library is locked by another program.");
    if (m_file->error() == QLockFile::PermissionError)
        return QCoreApplication::translate("LibraryLock",
                                           "The library's folder cannot be written, so it cannot be locked.");
    // Qt reports a lock file it could not fill as an unknown error.
    const QStorageInfo disk(m_folder);
    if (disk.isValid() && disk.bytesAvailable() == 0)
        return QCoreApplication::translate("LibraryLock", "The disk is full, so the library cannot be locked.");
    return QCoreApplication::translate("LibraryLock", "The library cannot be locked.");
}

} // namespace calipra

#include "CalipraKit/Files/FileAccess.h"

#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calipra::FileAccess {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only the descriptor is checked, so a file swapped between the check and the read cannot
// slip past it.
void checkRegularFile(const QString& path, int descriptor, qint64 maximumBytes)
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        throw FileSystemError(path, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        throw FileSystemError(path, QStringLiteral("not a regular file"));
    if (status.st_size > maximumBytes)
        throw FileSystemError(path, QStringLiteral("larger than %1 MB").arg(maximumBytes / (1024 * 1024)));
}

// QSaveFile writes through a link to its target; removing the link first makes the write
// land in the folder itself.
void removeSymbolicLink(const QString& path)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        throw FileSystemError(path, QStringLiteral("the symbolic link could not be replaced"));
}

} // namespace

std::unique_ptr<QFile> openRegularFile(const QString& path, qint64 maximumBytes)
{
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw FileSystemError(path, systemReason(errno));
    try {
        checkRegularFile(path, descriptor, maximumBytes);
    } catch (const FileSystemError&) {
        ::close(descriptor);
        throw;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw FileSystemError(path, file->errorString());
    }
    return file;
}

QByteArray readAll(const QString& path)
{
    const std::unique_ptr<QFile> file = openRegularFile(path);
    // The size checked on opening bounds the read even if the file grows meanwhile.
    QByteArray bytes = file->read(file->size());
    if (file->error() != QFileDevice::NoError)
        throw FileSystemError(path, file->errorString());
    return bytes;
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    removeSymbolicLink(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(path, file.errorString());
    // Set on the temporary file, so the file is never readable by others, not even briefly.
    if (!file.setPermissions(kPrivateFile) || file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileSystemError(path, reason);
    }
    // QSaveFile removes its temporary file when the commit fails.
    if (!file.commit())
        throw FileSystemError(path, file.errorString());
}

void createPrivateFolder(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
        missing.prepend(folder);
    // Outermost first, each created with its mode rather than changed after it exists.
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder, kPrivateFolder) && !QFileInfo(folder).isDir())
            throw FileSystemError(folder, QStringLiteral("the folder could not be created"));
    }
    if (!QFileInfo(absolute).isDir())
        throw FileSystemError(absolute, QStringLiteral("not a folder"));
}

void syncToDisk(const QString& folder)
{
    // One flush of the folder's whole file system, as `sync` does: the disk writes everything at
    // once instead of waiting for each file in turn.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw FileSystemError(folder, QString::fromLocal8Bit(std::strerror(errno)));
    const bool synced = ::syncfs(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!synced)
        throw FileSystemError(folder, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace calipra::FileAccess

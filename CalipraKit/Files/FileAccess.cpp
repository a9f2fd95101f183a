#include "CalipraKit/Files/FileAccess.h"

#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFileInfo>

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

void throwSystemError(const QString& path, int error)
{
    throw FileSystemError(path, systemReason(error), error);
}

// Only the descriptor is checked, so a file swapped between the check and the read cannot
// slip past it.
void checkRegularFile(const QString& path, int descriptor, qint64 maximumBytes)
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        throwSystemError(path, errno);
    if (!S_ISREG(status.st_mode))
        throw FileSystemError(path, QStringLiteral("not a regular file"));
    if (status.st_size > maximumBytes)
        throw FileSystemError(path, QStringLiteral("larger than %1 MB").arg(maximumBytes / (1024 * 1024)));
}

// Writes straight to a descriptor and keeps the system's reason for a refused write, which QFile
// reports as an unknown error when the disk fills up.
class DescriptorWriter final : public QIODevice {
public:
    explicit DescriptorWriter(int descriptor)
        : m_descriptor(descriptor)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    [[nodiscard]] int systemError() const { return m_systemError; }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 written = 0;
        while (written < size && m_systemError == 0) {
            const ssize_t step = ::write(m_descriptor, data + written, static_cast<size_t>(size - written));
            if (step < 0 && errno != EINTR)
                m_systemError = errno;
            else if (step > 0)
                written += step;
        }
        if (m_systemError != 0) {
            setErrorString(systemReason(m_systemError));
            return -1;
        }
        return written;
    }

private:
    int m_descriptor;
    int m_systemError = 0;
};

// A new file beside the target, private from its first moment and never a link followed.
struct TemporaryFile {
    QString path;
    int descriptor;
};

TemporaryFile createBeside(const QString& target)
{
    const QFileInfo info(target);
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName())
                         + QByteArrayLiteral(".XXXXXX");
    // mkostemp creates the file with O_EXCL and mode 0600.
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        throwSystemError(target, errno);
    return {QFile::decodeName(pattern), descriptor};
}

// Opens the file itself, never through a link, and makes it readable by its owner only.
void openPrivately(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throwSystemError(path, errno);
    const bool changed = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!changed)
        throwSystemError(path, error);
}

} // namespace

std::unique_ptr<QFile> openRegularFile(const QString& path, qint64 maximumBytes)
{
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throwSystemError(path, errno);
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

void writeAtomically(const QString& path, const ContentWriter& write)
{
    const TemporaryFile temporary = createBeside(path);
    const QByteArray encodedTemporary = QFile::encodeName(temporary.path);
    int error = 0;
    try {
        DescriptorWriter device(temporary.descriptor);
        try {
            write(device);
        } catch (...) {
            // A writer that fails because the disk refused says less than the disk's own reason.
            if (device.systemError() == 0)
                throw;
        }
        error = device.systemError();
    } catch (...) {
        ::close(temporary.descriptor);
        ::unlink(encodedTemporary.constData());
        throw;
    }
    if (error == 0 && ::fsync(temporary.descriptor) != 0)
        error = errno;
    if (::close(temporary.descriptor) != 0 && error == 0)
        error = errno;
    // A rename replaces a symbolic link at the target itself, never what it points to.
    if (error == 0 && ::rename(encodedTemporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(encodedTemporary.constData());
        throwSystemError(path, error);
    }
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    // The device keeps the reason of a refused write, which the caller then throws.
    writeAtomically(path, [&bytes](QIODevice& file) { file.write(bytes); });
}

std::unique_ptr<QFile> createPrivateFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status { };
    if (::lstat(encoded.constData(), &status) == 0 && S_ISLNK(status.st_mode) && ::unlink(encoded.constData()) != 0)
        throwSystemError(path, errno);
    // A file that was there keeps its mode on opening, hence the change after it.
    openPrivately(path, O_WRONLY | O_CREAT | O_TRUNC);
    // Opened again by name, so that the file knows it and can remove itself.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw FileSystemError(path, file->errorString());
    return file;
}

void makePrivate(const QString& path)
{
    openPrivately(path, O_RDONLY | O_NONBLOCK);
}

void makeLockFilePrivate(const QString& path) noexcept
{
    try {
        makePrivate(path);
    } catch (const FileSystemError&) {
        // Left as the locking library made it; see the declaration.
    }
}

void createPrivateFolder(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
        missing.prepend(folder);
    // Outermost first, each created with its mode rather than changed after it exists.
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
            throwSystemError(folder, errno);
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

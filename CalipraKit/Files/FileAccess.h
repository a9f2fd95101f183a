#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace calipra::FileAccess {

// The largest file read: more than a 150-megapixel photo stored as uncompressed 8-bit TIFF.
// Anything bigger is not a photo, and reading it would only exhaust memory.
inline constexpr qint64 kMaximumReadBytes = 512LL * 1024 * 1024;

// What the library's files and folders are created with: nobody but their owner reads a
// patient's photos.
inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kPrivateFolder = kPrivateFile | QFileDevice::ExeOwner;

// The file opened for reading, through symbolic links. Throws FileSystemError when it cannot
// be opened, when it is anything but a regular file (a named pipe is refused without waiting
// for a writer, a device or folder without reading it) and when it is larger than
// `maximumBytes`.
[[nodiscard]] std::unique_ptr<QFile> openRegularFile(const QString& path, qint64 maximumBytes = kMaximumReadBytes);

// The whole file, with the checks of openRegularFile. Throws FileSystemError.
[[nodiscard]] QByteArray readAll(const QString& path);

// Writes the file's contents into the device it is given and may throw.
using ContentWriter = std::function<void(QIODevice& file)>;

// Replaces the file in one step: the contents go to a new file beside it, created readable by
// its owner only, that is flushed to disk and then renamed over the target. A symbolic link at
// the path is replaced, never written through. Throws FileSystemError with the operating
// system's reason (or rethrows what the writer threw) on failure, leaving the old file (or no
// file) in place and no temporary file behind. The device is unbuffered: a write the disk
// refuses fails at once.
void writeAtomically(const QString& path, const ContentWriter& write);
void writeAtomically(const QString& path, const QByteArray& bytes);

// A file created, or emptied, for writing in place, readable by its owner only; a symbolic link
// at the path is replaced, never written through. For files whose writing is itself undone by
// removing them (a staged restore). Throws FileSystemError.
[[nodiscard]] std::unique_ptr<QFile> createPrivateFile(const QString& path);

// Makes a file that another library created readable by its owner only, without following a
// symbolic link at the path. Throws FileSystemError.
void makePrivate(const QString& path);
// As makePrivate, for a lock file just taken with QLockFile, which creates it exclusively (so
// never through a link) but readable by all. The lock holds whether or not this succeeds: the
// file names only the holding process.
void makeLockFilePrivate(const QString& path) noexcept;

// Flushes every file below the folder, and the folders themselves, to the disk, so that what
// was written and renamed there survives a power cut: the whole file system the folder is on.
// Throws FileSystemError.
void syncToDisk(const QString& folder);

// Creates the folder with any missing parents; the folders it creates are private to their
// owner. Throws FileSystemError when it cannot.
void createPrivateFolder(const QString& path);

} // namespace calipra::FileAccess

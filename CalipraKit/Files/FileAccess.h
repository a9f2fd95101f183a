#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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

// Replaces the file in one step: the bytes go to a temporary file beside it that is flushed
// to disk and renamed over the target. A symbolic link at the path is replaced, never written
// through. The new file is readable by its owner only. Throws FileSystemError on failure,
// leaving the old file (or no file) in place and no temporary file behind.
void writeAtomically(const QString& path, const QByteArray& bytes);

// Flushes every file below the folder, and the folders themselves, to the disk, so that what
// was written and renamed there survives a power cut: the whole file system the folder is on.
// Throws FileSystemError.
void syncToDisk(const QString& folder);

// Creates the folder with any missing parents; the folders it creates are private to their
// owner. Throws FileSystemError when it cannot.
void createPrivateFolder(const QString& path);

} // namespace calipra::FileAccess

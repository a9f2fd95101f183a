#pragma once

#include <QByteArray>
#include <QString>

namespace calipra::FileAccess {

// The whole file. Throws FileSystemError when it cannot be opened or read.
[[nodiscard]] QByteArray readAll(const QString& path);

// Replaces the file in one step: the bytes go to a temporary file beside it that is flushed
// to disk and renamed over the target. Throws FileSystemError on failure, leaving the old
// file (or no file) in place and no temporary file behind.
void writeAtomically(const QString& path, const QByteArray& bytes);

} // namespace calipra::FileAccess

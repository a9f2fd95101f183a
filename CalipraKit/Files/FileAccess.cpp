#include "CalipraKit/Files/FileAccess.h"

#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>
#include <QSaveFile>

namespace calipra::FileAccess {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(path, file.errorString());
    return bytes;
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileSystemError(path, reason);
    }
    // QSaveFile removes its temporary file when the commit fails.
    if (!file.commit())
        throw FileSystemError(path, file.errorString());
}

} // namespace calipra::FileAccess

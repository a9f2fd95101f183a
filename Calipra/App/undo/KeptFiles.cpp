/*
 * Copies or moves photo files into one folder under fresh names, moves them back, and computes the
 * hashes that tell one version of a file from another. A kept file is known only by the path that
 * copy or take returns, so the caller must hold on to it to restore or remove the file.
 */
#include "Calipra/App/undo/KeptFiles.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Records/Uuid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calipra {

KeptFiles::KeptFiles(QString folder)
    : m_folder(std::move(folder))
{
}

QString KeptFiles::freshPath()
{
    FileAccess::createPrivateFolder(m_folder);
    // A random name lets several versions of the same photo lie side by side.
    return QDir(m_folder).filePath(uuidText(QUuid::createUuid()));
}

QString KeptFiles::copy(const QString& path)
{
    const QString kept = freshPath();
    QFile source(path);
    if (!source.copy(kept))
        throw FileSystemError(kept, source.errorString());
    QFile::setPermissions(kept, FileAccess::kPrivateFile);
    return kept;
}

QString KeptFiles::take(const QString& path)
{
    const QString kept = freshPath();
    QFile file(path);
    if (!file.rename(kept))
        throw FileSystemError(kept, file.errorString());
    return kept;
}

void KeptFiles::putBack(const QString& kept, const QString& path)
{
    QFile file(kept);
    // QFile::rename does not overwrite, so the caller must first move away whatever lies at the
    // path.
    if (!file.rename(path))
        throw FileSystemError(path, file.errorString());
}

void KeptFiles::remove(const QString& kept)
{
    // An empty path stands for a change with no kept version.
    if (!kept.isEmpty())
        QFile::remove(kept);
}

void KeptFiles::removeAll()
{
    QDir(m_folder).removeRecursively();
}

QByteArray KeptFiles::fingerprint(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that exists but cannot be read matches no version of it.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArrayLiteral("unreadable");
    return hash.result();
}

} // namespace calipra

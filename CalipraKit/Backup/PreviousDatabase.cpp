/*
 * Moves a data folder's database files into a temporary folder inside it, then either moves them
 * back or deletes them. setAside() builds the object and records each name it has moved.
 * putBack(), discard() and the destructor share one settled flag, so whichever runs first decides
 * and later calls do nothing.
 */
#include "CalipraKit/Backup/PreviousDatabase.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

namespace calipra {
namespace {

// Renaming within one file system replaces the target in one step.
bool move(const QString& from, const QString& to)
{
    // With an error code the rename reports failure instead of throwing, which putBack() needs
    // because it is noexcept.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

} // namespace

PreviousDatabase::PreviousDatabase(QString dataFolder, QString asideFolder)
    : m_dataFolder(std::move(dataFolder))
    , m_asideFolder(std::move(asideFolder))
{
}

// The source counts as settled from here on, so its destructor leaves alone the files that the new
// object now answers for.
PreviousDatabase::PreviousDatabase(PreviousDatabase&& other) noexcept
    : m_dataFolder(std::move(other.m_dataFolder))
    , m_asideFolder(std::move(other.m_asideFolder))
    , m_movedNames(std::move(other.m_movedNames))
    , m_settled(std::exchange(other.m_settled, true))
{
}

PreviousDatabase::~PreviousDatabase()
{
    putBack();
}

PreviousDatabase PreviousDatabase::setAside(const QString& dataFolder)
{
    QTemporaryDir aside(QDir(dataFolder).filePath(QStringLiteral(".calipra-previous-XXXXXX")));
    if (!aside.isValid())
        throw BackupError(BackupError::cannotSetAsideDatabase, aside.errorString());
    // Otherwise the QTemporaryDir would delete the folder, with the database files in it, when
    // this function returns.
    aside.setAutoRemove(false);
    PreviousDatabase previous(dataFolder, aside.path());
    const QDir data(dataFolder);
    for (const QString& name : LibraryFolders::databaseFileNames()) {
        const QString path = data.filePath(name);
        if (!QFile::exists(path))
            continue;
        if (!move(path, QDir(previous.m_asideFolder).filePath(name)))
            throw BackupError(BackupError::cannotSetAsideDatabase, path); // `previous` puts back what moved
        previous.m_movedNames.append(name);
    }
    return previous;
}

void PreviousDatabase::putBack() noexcept
{
    // The flag is set before any file moves, so a failed attempt is not repeated by the
    // destructor.
    if (std::exchange(m_settled, true))
        return;
    const QDir data(m_dataFolder);
    const QDir aside(m_asideFolder);
    // The move stands before the && in the loop, so one failure does not keep the remaining files
    // from being tried.
    bool allBack = true;
    for (const QString& name : LibraryFolders::databaseFileNames()) {
        if (m_movedNames.contains(name))
            allBack = move(aside.filePath(name), data.filePath(name)) && allBack;
        else
            QFile::remove(data.filePath(name)); // a log the previous database never had
    }
    if (allBack)
        QDir(m_asideFolder).removeRecursively();
}

void PreviousDatabase::discard() noexcept
{
    if (!std::exchange(m_settled, true))
        QDir(m_asideFolder).removeRecursively();
}

} // namespace calipra

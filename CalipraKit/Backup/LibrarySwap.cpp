#include "CalipraKit/Backup/LibrarySwap.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/TarMemberNames.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace calipra {
namespace {

std::filesystem::path nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// True for anything at the path, a dangling link included.
bool occupied(const QString& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), error));
}

// Files the SQLite layer keeps beside a database; a stale one must never meet another database.
QStringList databaseCompanionNames()
{
    return {QStringLiteral("calipra.sqlite-wal"), QStringLiteral("calipra.sqlite-shm"),
            QStringLiteral("calipra.sqlite-journal")};
}

} // namespace

LibrarySwap::LibrarySwap(RestoreWorkspace workspace)
    : m_workspace(std::move(workspace))
{
}

void LibrarySwap::rollForward()
{
    const LibraryFolders& live = m_workspace.live;
    const LibraryFolders& staged = m_workspace.staged;
    const LibraryFolders& previous = m_workspace.previous;
    for (const QString& folder : {previous.dataFolder, previous.libraryFolder}) {
        try {
            FileAccess::createPrivateFolder(folder);
        } catch (const FileSystemError& error) {
            throw BackupError(BackupError::cannotReplaceLibrary, QString::fromLocal8Bit(error.what()));
        }
    }
    // Nothing opens the library while the journal stands, so any companion file there is the old one.
    for (const QString& name : databaseCompanionNames()) {
        const QString livePath = QDir(live.dataFolder).filePath(name);
        if (occupied(livePath))
            rename(livePath, QDir(previous.dataFolder).filePath(name));
    }
    const QDir stagedPhotos(staged.libraryFolder);
    for (const QString& name : stagedPhotos.entryList(QDir::Files | QDir::Hidden | QDir::System))
        moveAsideAndIn(stagedPhotos.filePath(name), QDir(live.libraryFolder).filePath(name),
                       QDir(previous.libraryFolder).filePath(name));
    // The logos before the database that names their clinics.
    const QDir stagedData(staged.dataFolder);
    for (const QString& name : stagedData.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (TarMemberNames::isLogoFileName(name))
            moveAsideAndIn(stagedData.filePath(name), QDir(live.dataFolder).filePath(name),
                           QDir(previous.dataFolder).filePath(name));
    }
    // The database goes last: until it is in place, the old database never names a missing photo.
    const QString database = LibraryFolders::databaseFileNames().constFirst();
    const QString stagedDatabase = QDir(staged.dataFolder).filePath(database);
    if (occupied(stagedDatabase))
        moveAsideAndIn(stagedDatabase, QDir(live.dataFolder).filePath(database),
                       QDir(previous.dataFolder).filePath(database));
}

void LibrarySwap::moveAsideAndIn(const QString& staged, const QString& live, const QString& previous)
{
    // A staged file is still staged, so a live file of its name is the old one, unless an
    // interruption came after it went aside.
    if (occupied(live) && !occupied(previous))
        rename(live, previous);
    rename(staged, live);
}

void LibrarySwap::rename(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        throw BackupError(BackupError::cannotReplaceLibrary,
                          from + QStringLiteral(": ") + QString::fromStdString(error.message()));
    m_done.append({from, to});
}

bool LibrarySwap::undo() noexcept
{
    bool undone = true;
    while (!m_done.isEmpty()) {
        const Rename done = m_done.takeLast();
        std::error_code error;
        std::filesystem::rename(nativePath(done.to), nativePath(done.from), error);
        undone = undone && !error;
    }
    return undone;
}

} // namespace calipra

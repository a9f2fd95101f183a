#include "CalipraKit/Backup/LibraryBackup.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/ArchiveWriter.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Crypto/EncryptingDevice.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSaveFile>

namespace calipra::LibraryBackup {
namespace {

struct Member {
    QString key;
    QString path;
};

// Listed before anything is written, so the backup being written is never part of itself.
QList<Member> listMembers(const LibraryFolders& folders)
{
    QList<Member> members;
    const QDir library(folders.libraryFolder);
    // Files only: sub-folders, sockets and pipes are no photos (and a pipe could block the read).
    for (const QString& name : library.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!name.endsWith(QStringLiteral(".clcrypt"), Qt::CaseInsensitive))
            members.append({ArchiveKeys::libraryKey(name), library.filePath(name)});
    }
    const QDir data(folders.dataFolder);
    for (const QString& name : LibraryFolders::databaseFileNames())
        members.append({ArchiveKeys::databaseKey(name), data.filePath(name)});
    return members;
}

void writeMembers(const QList<Member>& members, QIODevice& output, const QString& passphrase)
{
    EncryptingDevice encrypted(output, passphrase);
    if (!encrypted.open(QIODevice::WriteOnly))
        throw BackupError(BackupError::cannotWrite, encrypted.errorString());
    ArchiveWriter archive(encrypted);
    for (const Member& member : members) {
        QFile file(member.path);
        if (file.open(QIODevice::ReadOnly))
            archive.addMember(member.key, file);
    }
    archive.finish();
    if (!encrypted.finish())
        throw BackupError(BackupError::cannotWrite, encrypted.errorString());
}

} // namespace

void write(const LibraryFolders& folders, QIODevice& output, const QString& passphrase)
{
    writeMembers(listMembers(folders), output, passphrase);
}

void writeFile(const LibraryFolders& folders, const QString& destinationPath, const QString& passphrase)
{
    const QList<Member> members = listMembers(folders);
    QSaveFile file(destinationPath);
    if (!file.open(QIODevice::WriteOnly))
        throw BackupError(BackupError::cannotWrite, file.errorString());
    writeMembers(members, file, passphrase);
    if (!file.commit())
        throw BackupError(BackupError::cannotWrite, file.errorString());
}

} // namespace calipra::LibraryBackup

/*
 * Checks a backup by reading all of it into a sink that counts photos and logos and writes just
 * the database to a temporary folder. verify looks at the first bytes: an age file goes through
 * the tar reader once, anything else through the JSON reader twice, first to survey and then to
 * extract. Both routes share CountingSink, whose database is checked after the reading is done,
 * and both end in a Report.
 */
#include "CalipraKit/Backup/BackupVerification.h"

#include "CalipraKit/Backup/ArchiveSurvey.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/JsonBackupReader.h"
#include "CalipraKit/Backup/LibraryDatabaseFile.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/MemberExtractor.h"
#include "CalipraKit/Backup/MemberSink.h"
#include "CalipraKit/Backup/TarBackupReader.h"
#include "CalipraKit/Crypto/AgeDecryptingReader.h"
#include "CalipraKit/Crypto/AgeHeader.h"
#include "CalipraKit/Crypto/ContainerHeader.h"
#include "CalipraKit/Crypto/ContainerReader.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QTemporaryDir>

#include <limits>

namespace calipra::BackupVerification {
namespace {

// Counts the members and keeps only the database, in a private temporary folder, for its check.
class CountingSink final : public MemberSink {
public:
    CountingSink()
    {
        if (!m_folder.isValid())
            throw BackupError(BackupError::cannotWrite, m_folder.errorString());
    }

    // Leaves m_database null for photos and logos, so that memberPiece and endMember pass over
    // them. Outside the library folder, a file name other than the database's counts as a logo.
    void beginMember(const QString&, const ArchiveKeys::Place& place) override
    {
        if (place.folder == ArchiveKeys::Place::Folder::library) {
            ++photos;
            return;
        }
        if (place.fileName != LibraryFolders::databaseFileNames().constFirst()) {
            ++logos;
            return;
        }
        try {
            m_database = FileAccess::createPrivateFile(databasePath());
        } catch (const FileSystemError& error) {
            throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
        }
    }

    void memberPiece(QByteArrayView piece) override
    {
        if (m_database && m_database->write(piece.data(), piece.size()) != piece.size())
            throw BackupError(BackupError::cannotWrite,
                              m_database->fileName() + QStringLiteral(": ") + m_database->errorString());
    }

    void endMember() override
    {
        // Flushed here so that buffered bytes that cannot be written raise cannotWrite, rather
        // than leaving a short file for the integrity check to blame on the backup.
        if (m_database && !m_database->flush())
            throw BackupError(BackupError::cannotWrite, m_database->errorString());
        m_database.reset();
    }

    // The database's patients, once it has proved intact. Throws BackupError: noDatabase,
    // databaseUnusable.
    [[nodiscard]] int checkedPatients() const
    {
        if (!QFile::exists(databasePath()))
            throw BackupError(BackupError::noDatabase);
        LibraryDatabaseFile::verify(databasePath());
        return LibraryDatabaseFile::patientCount(databasePath());
    }

    int photos = 0;
    int logos = 0;

private:
    [[nodiscard]] QString databasePath() const
    {
        return m_folder.filePath(LibraryFolders::databaseFileNames().constFirst());
    }

    // Declared before m_database and so destroyed after it: if reading stops part way, the file is
    // closed before its folder is removed.
    QTemporaryDir m_folder;
    std::unique_ptr<QFile> m_database;
};

std::unique_ptr<QFile> openBackup(const QString& backupPath)
{
    try {
        return FileAccess::openRegularFile(backupPath, std::numeric_limits<qint64>::max());
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotReadBackup, QString::fromUtf8(error.what()));
    }
}

Report verifyTar(QFile& file, const QString& passphrase, const BackupProgress& progress)
{
    AgeDecryptingReader age(file, passphrase);
    CountingSink sink;
    const TarBackupReader::Contents contents = TarBackupReader::read(age, file.size(), sink, progress);
    // Built after the read, as checkedPatients needs the finished database file. Without a
    // manifest the creation time stays empty and the last field false.
    Report report{3, std::nullopt, sink.checkedPatients(), sink.photos, sink.logos, contents.manifest.has_value()};
    if (contents.manifest)
        report.createdAt = contents.manifest->createdAt;
    return report;
}

// The survey refuses a member that cannot be restored before the second pass writes the database.
Report verifyJson(QFile& file, const QString& passphrase, const BackupProgress& progress)
{
    const int version = ContainerHeader::read(file).version();
    ContainerReader reader(passphrase);
    ArchiveSurvey survey;
    JsonBackupReader::read(file, reader, survey, progress, 1);
    // Asked between the passes, so that a backup without a database is not decrypted a second
    // time.
    if (!survey.hasDatabase())
        throw BackupError(BackupError::noDatabase);
    CountingSink sink;
    MemberExtractor extractor(sink);
    JsonBackupReader::read(file, reader, extractor, progress, 2);
    return Report{version, survey.createdAt(), sink.checkedPatients(), sink.photos, sink.logos, false};
}

} // namespace

Report verify(const QString& backupPath, const QString& passphrase, const BackupProgress& progress)
{
    const std::unique_ptr<QFile> file = openBackup(backupPath);
    // peek leaves the position at the start, so the chosen reader still gets these bytes.
    const bool age = AgeHeader::begins(file->peek(32));
    return age ? verifyTar(*file, passphrase, progress) : verifyJson(*file, passphrase, progress);
}

} // namespace calipra::BackupVerification

/*
 * Restores in two passes over a decrypted temporary file. Opening streams the container into that
 * file while a parser with an idle handler checks its structure; extracting reads the file again
 * through a second parser, whose handler deals with the members. No member is extracted until
 * decryption and the structure check have both succeeded, and the object owns the file between the
 * two passes.
 */
#include "CalipraKit/Backup/DecryptedBackup.h"

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/MemberExtractor.h"
#include "CalipraKit/Crypto/LibraryCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calipra {
namespace {

constexpr qint64 readLength = 1 << 20;

// Only the shape of the archive matters while it is checked.
class ShapeCheck final : public ArchiveParser::Handler {
public:
    void beginMember(const QString&) override {}
    void valuePiece(QByteArrayView) override {}
    void endMember() override {}
};

} // namespace

DecryptedBackup::DecryptedBackup(std::unique_ptr<QTemporaryFile> plaintext)
    : m_plaintext(std::move(plaintext))
{
}

DecryptedBackup DecryptedBackup::open(const QString& backupPath, const QString& passphrase, const QString& workFolder)
{
    QFile container(backupPath);
    if (!container.open(QIODevice::ReadOnly))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    auto plaintext = std::make_unique<QTemporaryFile>(QDir(workFolder).filePath(QStringLiteral(".calipra-restore-XXXXXX")));
    if (!plaintext->open())
        throw BackupError(BackupError::cannotWrite, plaintext->errorString());
    ShapeCheck shape;
    ArchiveParser parser(shape);
    // The shape is checked as the bytes arrive, but a verdict on them counts only once the tag has
    // proved them authentic: under a wrong passphrase they are noise, and that is what to report.
    bool misshapen = false;
    LibraryCrypto::decrypt(container, passphrase, [&](QByteArrayView piece) {
        // Later pieces are neither stored nor parsed, but decryption runs on to its end, so an
        // error it throws takes precedence over the structure verdict below.
        if (misshapen)
            return;
        if (plaintext->write(piece.data(), piece.size()) != piece.size())
            throw BackupError(BackupError::cannotWrite, plaintext->errorString());
        try {
            parser.feed(piece);
        } catch (const BackupError&) {
            misshapen = true;
        }
    });
    if (misshapen)
        throw BackupError(BackupError::notAnArchive);
    parser.finish();
    // Writes are buffered, so a full disk may show only here, before the object is handed out.
    if (!plaintext->flush())
        throw BackupError(BackupError::cannotWrite, plaintext->errorString());
    return DecryptedBackup(std::move(plaintext));
}

RestoreReport DecryptedBackup::extract(const LibraryFolders& folders)
{
    if (!QDir().mkpath(folders.libraryFolder))
        throw BackupError(BackupError::cannotCreateLibraryFolder, folders.libraryFolder);
    // Writing left the position at the end of the file; rewinding also lets a repeated call start
    // over.
    if (!m_plaintext->seek(0))
        throw BackupError(BackupError::cannotReadBackup, m_plaintext->errorString());
    MemberExtractor extractor(folders, QDir::cleanPath(QFileInfo(m_plaintext->fileName()).absoluteFilePath()));
    ArchiveParser parser(extractor);
    QByteArray slice(readLength, Qt::Uninitialized);
    for (;;) {
        const qint64 count = m_plaintext->read(slice.data(), readLength);
        if (count < 0)
            throw BackupError(BackupError::cannotReadBackup, m_plaintext->errorString());
        // Zero marks the end and a negative count an error; a short read is neither, so only the
        // bytes actually received are passed on.
        if (count == 0)
            break;
        parser.feed(QByteArrayView(slice).first(count));
    }
    parser.finish();
    return extractor.report();
}

} // namespace calipra

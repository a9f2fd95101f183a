#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/Base64Decoder.h"
#include "CalipraKit/Backup/RestoreReport.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <QFile>

#include <memory>

namespace calipra {

// Writes the members of an archive into a restore's staging folders as the parser reads them: the
// database files beside each other, the photos in the staged library folder. The live library is
// only looked at, never written.
class MemberExtractor final : public ArchiveParser::Handler {
public:
    // `neededBytes` is what the whole archive needs on disk, for the message when the disk is full.
    MemberExtractor(RestoreWorkspace workspace, qint64 neededBytes);

    // Throw BackupError: cannotWrite, notEnoughSpace when the disk is full, or unrestorableMember
    // for a member that names no file of the library, whose value is not Base64 or whose live
    // file is something other than a file or a link.
    void beginMember(const QString& key) override;
    void valuePiece(QByteArrayView piece) override;
    void endMember() override;

    [[nodiscard]] const RestoreReport& report() const { return m_report; }

private:
    // Where the member goes in the staging folders, or none when it is left out (a link left
    // alone is reported).
    std::optional<QString> stagedPath(const QString& key);
    [[noreturn]] void refuse() const;
    [[noreturn]] void failToWrite();

    RestoreWorkspace m_workspace;
    qint64 m_neededBytes;
    qint64 m_stagedBytes = 0;
    QString m_key;
    std::unique_ptr<QFile> m_target;
    Base64Decoder m_decoder;
    QByteArray m_decoded;
    RestoreReport m_report;
};

} // namespace calipra

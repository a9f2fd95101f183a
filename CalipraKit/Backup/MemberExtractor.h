#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/Base64Decoder.h"
#include "CalipraKit/Backup/RestoreReport.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"
#include "CalipraKit/Backup/StagingWriter.h"

namespace calipra {

// Writes the members of an earlier backup's JSON archive into a restore's staging folders as the
// parser reads them, their Base64 decoded (StagingWriter).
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

    [[nodiscard]] const RestoreReport& report() const { return m_staging.report(); }

private:
    [[noreturn]] void refuse() const;

    StagingWriter m_staging;
    QString m_key;
    bool m_staged = false;
    Base64Decoder m_decoder;
    QByteArray m_decoded;
};

} // namespace calipra

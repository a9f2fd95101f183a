#pragma once

#include "CalipraKit/Backup/MemberSink.h"
#include "CalipraKit/Backup/RestoreReport.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <QFile>

#include <memory>

namespace calipra {

// Writes the members of a backup into a restore's staging folders: the database files and logos
// beside each other, the photos in the staged library folder. The live library is only looked
// at, never written.
class StagingWriter final : public MemberSink {
public:
    // `neededBytes` is what the whole backup needs on disk, for the message when the disk is full.
    StagingWriter(RestoreWorkspace workspace, qint64 neededBytes);

    // Throw BackupError: cannotWrite, notEnoughSpace when the disk is full, or unrestorableMember
    // naming the member whose live file is something other than a file or a link. A photo whose
    // live file is a link is left alone and reported.
    void beginMember(const QString& name, const ArchiveKeys::Place& place) override;
    void memberPiece(QByteArrayView piece) override;
    void endMember() override;

    [[nodiscard]] const RestoreReport& report() const { return m_report; }

private:
    [[noreturn]] void failToWrite();

    RestoreWorkspace m_workspace;
    qint64 m_neededBytes;
    qint64 m_stagedBytes = 0;
    std::unique_ptr<QFile> m_target;
    RestoreReport m_report;
};

} // namespace calipra

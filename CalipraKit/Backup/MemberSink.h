#pragma once

#include "CalipraKit/Backup/ArchiveKeys.h"

#include <QByteArrayView>
#include <QString>

namespace calipra {

// Where the files of a backup go as they are read: into a restore's staging folder, or nowhere
// but a check. Each member is begun, given its bytes piece by piece and ended.
class MemberSink {
public:
    virtual ~MemberSink() = default;

    // `name` is how the backup names the member, for messages; `place` where it is restored to.
    virtual void beginMember(const QString& name, const ArchiveKeys::Place& place) = 0;
    virtual void memberPiece(QByteArrayView piece) = 0;
    virtual void endMember() = 0;
};

} // namespace calipra

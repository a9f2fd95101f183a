#pragma once

#include <QString>
#include <QtGlobal>

namespace calipra {

// Room on a disk claimed for a file about to be written there. Photos written at once each claim
// theirs, so together they never take the room the library's database needs to record them: a
// disk filled by the photos themselves would leave an import that cannot be saved at all.
class DiskRoom {
public:
    // What a save of the records needs besides the photos.
    static constexpr qint64 keptForTheDatabase = qint64(1) << 20;

    // Claims `bytes` in `folder`'s file system. Throws FileSystemError (ENOSPC, as the disk would)
    // when what is free, less what other writes claimed, would not keep the database's room.
    DiskRoom(const QString& folder, qint64 bytes);
    ~DiskRoom();
    DiskRoom(const DiskRoom&) = delete;
    DiskRoom& operator=(const DiskRoom&) = delete;

private:
    qint64 m_bytes;
};

} // namespace calipra

#include "CalipraKit/Files/DiskRoom.h"

#include "CalipraKit/Files/FileSystemError.h"

#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace calipra {
namespace {

// One library's photos lie on one disk; what this process is writing counts against it.
std::atomic<qint64> claimedBytes{0};

} // namespace

DiskRoom::DiskRoom(const QString& folder, qint64 bytes)
    : m_bytes(bytes)
{
    const qint64 claimed = claimedBytes.fetch_add(bytes) + bytes;
    const QStorageInfo storage(folder);
    // A file system that cannot say what is free is left to report a full disk itself.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < claimed + keptForTheDatabase) {
        claimedBytes.fetch_sub(bytes);
        throw FileSystemError(folder, QString::fromLocal8Bit(std::strerror(ENOSPC)), ENOSPC);
    }
}

DiskRoom::~DiskRoom()
{
    claimedBytes.fetch_sub(m_bytes);
}

} // namespace calipra

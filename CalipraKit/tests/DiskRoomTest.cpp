#include "CalipraKit/Files/DiskRoom.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <gtest/gtest.h>

#include <QStorageInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

namespace calipra {
namespace {

int refusal(const QString& folder, qint64 bytes)
{
    try {
        const DiskRoom room(folder, bytes);
        return 0;
    } catch (const FileSystemError& error) {
        return error.systemError();
    }
}

// Claims are measured against what the disk has free, less the database's room and what the other
// writes in flight hold; a finished write gives its claim back.
TEST(DiskRoom, RefusesAWriteThatWouldLeaveTheDatabaseNoRoomCountingWritesInFlight)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const qint64 free = QStorageInfo(folder.path()).bytesAvailable();
    ASSERT_GT(free, 8 * DiskRoom::keptForTheDatabase);

    EXPECT_EQ(refusal(folder.path(), free / 10), 0);
    EXPECT_EQ(refusal(folder.path(), free - DiskRoom::keptForTheDatabase / 2), ENOSPC)
        << "no room left for the database";

    std::optional<DiskRoom> first(std::in_place, folder.path(), free / 2);
    EXPECT_EQ(refusal(folder.path(), free * 6 / 10), ENOSPC) << "the first write in flight holds half the disk";
    first.reset();
    EXPECT_EQ(refusal(folder.path(), free * 6 / 10), 0) << "the finished write gave its claim back";
}

} // namespace
} // namespace calipra

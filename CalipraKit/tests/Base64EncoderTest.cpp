/*
 * Compares Base64Encoder with Qt's toBase64 over sizes that need each padding and over all 256
 * byte values.
 */
#include "CalipraKit/Backup/Base64Encoder.h"

#include "BackupTestFiles.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

TEST(Base64Encoder, WritesWhatQtWritesForEveryPaddingAndEveryByteValue)
{
    // The buffer starts filled and is reused for each size, so encode must replace its content; at
    // size 0 it must end up empty.
    QByteArray text = "left over from an earlier, longer slice of text";
    for (const qsizetype size : {0, 1, 2, 3, 4, 5, 6, 255, 4096, 100001}) {
        const QByteArray bytes = testing_files::randomBytes(size);
        Base64Encoder::encode(bytes, text);
        EXPECT_EQ(text, bytes.toBase64()) << size;
    }
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int value = 0; value < 256; ++value)
        everyByte[value] = static_cast<char>(value);
    Base64Encoder::encode(everyByte, text);
    EXPECT_EQ(text, everyByte.toBase64());
}

} // namespace
} // namespace calipra

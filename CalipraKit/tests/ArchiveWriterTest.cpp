/*
 * Checks the text ArchiveWriter produces and the errors it raises. Members are added one by one
 * from open devices, finish completes the object, and Qt's own JSON and Base64 code then judges
 * the result. The failure cases pass a device that refuses writing or reading, and failureOf
 * reduces the thrown BackupError to its kind.
 */
#include "CalipraKit/Backup/ArchiveWriter.h"
#include "CalipraKit/Backup/BackupError.h"

#include "BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

namespace calipra {
namespace {

// Yields some bytes, then fails as a disk read error would.
class FailingDevice final : public QIODevice {
public:
    FailingDevice() { open(QIODevice::ReadOnly); }

protected:
    // The first call yields at most ten bytes and later ones return -1, which QIODevice treats as
    // an error. The failure therefore comes in the middle of a member, after a read that
    // succeeded.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_served)
            return -1;
        m_served = true;
        std::fill_n(data, std::min<qint64>(maxSize, 10), 'x');
        return std::min<qint64>(maxSize, 10);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool m_served = false;
};

BackupError::Kind failureOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const BackupError& error) {
        return error.kind();
    }
    // Reached only when the operation threw nothing. ADD_FAILURE marks the test as failed without
    // leaving the function, so the value returned next cannot make it pass, even where cannotWrite
    // is expected.
    ADD_FAILURE() << "no BackupError";
    return BackupError::cannotWrite;
}

TEST(ArchiveWriter, WritesAJsonObjectOfBase64StringsThatStandardReadersAccept)
{
    // Lengths around the three-byte groups and the writer's 768 KiB slice.
    const qsizetype slice = 3 * 256 * 1024;
    QList<std::pair<QString, QByteArray>> members;
    // Base64 pads any input that does not fill a group of three bytes, so slices can be joined
    // without padding in the middle only if their length is a multiple of three. One slice is
    // 786432 bytes and becomes 1048576 characters. The sizes around it leave remainders of 2, 0
    // and 1, and 2 * slice + 2 ends with a short piece after two full ones.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(4), slice - 1, slice,
                                 slice + 1, 2 * slice + 2})
        members.append({QStringLiteral("lib/%1.jpg").arg(size), testing_files::randomBytes(size)});
    members.append({QStringLiteral("lib/\"quoted\\name\"\t\u00e9\U0001F9B7.jpg"), "x"});

    QByteArray text;
    QBuffer output(&text);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    ArchiveWriter writer(output);
    for (auto& [key, bytes] : members) {
        QBuffer content(&bytes);
        ASSERT_TRUE(content.open(QIODevice::ReadOnly));
        writer.addMember(key, content);
    }
    writer.finish();

    QJsonParseError error{};
    const QJsonObject archive = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(archive.size(), members.size());
    for (const auto& [key, bytes] : members)
        EXPECT_EQ(archive.value(key).toString().toLatin1(), bytes.toBase64()) << key.toStdString();
    EXPECT_FALSE(text.contains('\n')) << "compact, without line breaks";
}

TEST(ArchiveWriter, AnArchiveWithoutMembersIsAnEmptyObject)
{
    QByteArray text;
    QBuffer output(&text);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    ArchiveWriter(output).finish();
    EXPECT_EQ(text, "{}");
}

TEST(ArchiveWriter, ReportsOutputAndContentFailures)
{
    QByteArray text;
    QBuffer readOnlyOutput(&text);
    ASSERT_TRUE(readOnlyOutput.open(QIODevice::ReadOnly));
    QByteArray bytes("abc");
    QBuffer content(&bytes);
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    EXPECT_EQ(failureOf([&] { ArchiveWriter(readOnlyOutput).addMember("lib/a", content); }), BackupError::cannotWrite);

    QBuffer output(&text);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    // The output is writable this time, so the expected kind shows that a failing source is told
    // apart from a failing target.
    FailingDevice failing;
    EXPECT_EQ(failureOf([&] { ArchiveWriter(output).addMember("lib/a", failing); }),
              BackupError::cannotReadLibraryFile);
}

} // namespace
} // namespace calipra

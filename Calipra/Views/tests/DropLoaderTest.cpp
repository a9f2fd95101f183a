/*
 * Checks how the contents of a drop are sorted into folders, image files and files written from
 * raw image bytes. The tests fill a QMimeData, pass it to DropLoader with a folder to write into,
 * and compare what comes back. Dropped items and written files live in two separate temporary
 * folders, so a file that should not have been written shows up in the second one.
 */
#include "Calipra/Views/sheet/DropLoader.h"
#include "CalipraKit/tests/support/FileMode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace calipra {
namespace {

class DropLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the tests can rely on both
        // folders and their contents.
        ASSERT_TRUE(m_dropped.isValid());
        ASSERT_TRUE(m_temporary.isValid());
        ASSERT_TRUE(QDir(m_dropped.path()).mkdir(QStringLiteral("CASE-1")));
        ASSERT_TRUE(QDir(m_dropped.path()).mkdir(QStringLiteral("CASE-2")));
        // The files stay empty: a drop is expected to count them as images without any picture
        // data inside.
        for (const char* name : {"a.jpg", "b.png"}) {
            QFile file(m_dropped.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The file need not exist, which the test of a missing file makes use of.
    [[nodiscard]] QUrl url(const char* name) const
    {
        return QUrl::fromLocalFile(m_dropped.filePath(QLatin1String(name)));
    }

    [[nodiscard]] QStringList writtenFiles() const { return QDir(m_temporary.path()).entryList(QDir::Files); }

    QTemporaryDir m_dropped;
    QTemporaryDir m_temporary;
};

TEST_F(DropLoaderTest, FilesAndFoldersKeepTheirOrderAndWebAddressesAreSkipped)
{
    QMimeData data;
    // Folders and files are interleaved and CASE-2 comes before CASE-1, so a result sorted by name
    // would fail.
    data.setUrls(
        {url("CASE-2"), url("a.jpg"), QUrl(QStringLiteral("https://example.org/c.jpg")), url("CASE-1"), url("b.png")});
    const DropLoader::Dropped dropped = DropLoader::classify(data, m_temporary.path());
    EXPECT_EQ(dropped.folders, (QList<QUrl>{url("CASE-2"), url("CASE-1")}));
    EXPECT_EQ(dropped.images, (QList<QUrl>{url("a.jpg"), url("b.png")}));
    EXPECT_TRUE(dropped.writtenFiles.isEmpty());
    // The web address is counted here although it ends up in neither list.
    EXPECT_EQ(DropLoader::itemCount(data), 5);
}

// A path that does not exist is no directory, so it counts as an image; the import reports it.
TEST_F(DropLoaderTest, AMissingFileCountsAsAnImage)
{
    QMimeData data;
    data.setUrls({url("gone.jpg")});
    EXPECT_EQ(DropLoader::classify(data, m_temporary.path()).images, QList<QUrl>{url("gone.jpg")});
}

TEST_F(DropLoaderTest, UrlsLeaveTheFoldersOut)
{
    QMimeData data;
    data.setUrls({url("CASE-1"), url("a.jpg")});
    const DropLoader::Dropped dropped = DropLoader::urls(data, m_temporary.path());
    EXPECT_TRUE(dropped.folders.isEmpty());
    // The folder is dropped altogether, not moved over to the images.
    EXPECT_EQ(dropped.images, QList<QUrl>{url("a.jpg")});
}

struct ImageDataCase {
    const char* name;
    const char* format;
    const char* extension;
};

// Takes only the parameter interface, because the fixture already derives from Test and
// TestWithParam would bring in a second Test base.
class DropLoaderImageData : public DropLoaderTest, public ::testing::WithParamInterface<ImageDataCase> { };

TEST_P(DropLoaderImageData, IsWrittenToAFileNamedByAUuid)
{
    QMimeData data;
    // The text comes first, so the image data has to be found behind another format.
    data.setData(QStringLiteral("text/plain"), "a caption");
    // These bytes are no real picture; they must reach the file unchanged, without being decoded.
    data.setData(QLatin1String(GetParam().format), "pixels");
    const DropLoader::Dropped dropped = DropLoader::classify(data, m_temporary.path());
    ASSERT_EQ(dropped.images.size(), 1);
    // A written file is listed twice, which tells it apart from an image that was dropped as a
    // file.
    EXPECT_EQ(dropped.writtenFiles, dropped.images);
    const QFileInfo written(dropped.images.constFirst().toLocalFile());
    EXPECT_EQ(written.absolutePath(), QFileInfo(m_temporary.path()).absoluteFilePath());
    // Lower-case hex digits in groups of 8, 4, 4, 4 and 12, without the braces QUuid puts around
    // its text by default.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                    .match(written.completeBaseName())
                    .hasMatch())
        << written.fileName().toStdString();
    EXPECT_EQ(written.suffix(), QLatin1String(GetParam().extension));
    QFile file(written.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "pixels");
    // Octal for reading and writing by the owner and no access for anyone else.
    EXPECT_EQ(test::fileMode(written.filePath()), 0600) << "a patient's photo, however briefly kept";
    // Two formats of the same data still make one item.
    EXPECT_EQ(DropLoader::itemCount(data), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, DropLoaderImageData,
                         ::testing::Values(ImageDataCase{"Png", "image/png", "png"},
                                           ImageDataCase{"Gif", "image/gif", "gif"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DropLoaderTest, UnknownOrEmptyImageDataAndTextYieldNothing)
{
    // An unknown image type, a known one without bytes, and plain text whose two lines must not be
    // taken for items.
    for (const auto& [format, bytes] :
         {std::pair{"image/x-not-a-known-type", QByteArray("pixels")}, std::pair{"image/png", QByteArray()},
          std::pair{"text/plain", QByteArray("two\nsnippets")}}) {
        QMimeData data;
        data.setData(QLatin1String(format), bytes);
        EXPECT_EQ(DropLoader::classify(data, m_temporary.path()), DropLoader::Dropped{}) << format;
    }
    EXPECT_TRUE(writtenFiles().isEmpty());
}

TEST_F(DropLoaderTest, AnUnwritableFolderDropsTheImageData)
{
    QMimeData data;
    data.setData(QStringLiteral("image/png"), "pixels");
    // Nothing creates the folder, so the write fails, and the result must be empty instead of
    // naming a file that is not there.
    EXPECT_EQ(DropLoader::classify(data, m_temporary.filePath(QStringLiteral("missing"))), DropLoader::Dropped{});
}

TEST_F(DropLoaderTest, DropsWithFilesIgnoreTheirImageData)
{
    QMimeData data;
    data.setUrls({url("a.jpg")});
    data.setData(QStringLiteral("image/png"), "pixels");
    EXPECT_EQ(DropLoader::classify(data, m_temporary.path()).images, QList<QUrl>{url("a.jpg")});
    // The image bytes must not be written even as a by-product, since the dropped file already
    // stands for the picture.
    EXPECT_TRUE(writtenFiles().isEmpty());
}

} // namespace
} // namespace calipra

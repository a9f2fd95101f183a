/*
 * Checks which folder RecentFolders offers for each kind of file work, after answers were
 * remembered, after a folder has gone and with unfit stored values. The objects share their state
 * through settings.json in a temporary folder that is new for each test, so no answer carries over
 * from one test to the next.
 */
#include "Calipra/App/RecentFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calipra {
namespace {

class RecentFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : {"card/DCIM", "exports", "drive"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(folder));
    }

    // Cleaned of redundant separators and dots, so that expected and returned folders can be
    // compared as plain strings.
    [[nodiscard]] QString path(const QString& name) const { return QDir::cleanPath(m_root.filePath(name)); }
    [[nodiscard]] QString settings() const { return m_root.filePath("settings.json"); }
    // Where a dialog opens without a folder of its own.
    [[nodiscard]] static QString fallback()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(documents).exists() ? documents : QDir::homePath();
    }

    QTemporaryDir m_root;
};

TEST_F(RecentFoldersTest, EachKindReopensWhereItsLastAnswerLayAfterARestart)
{
    struct Answer {
        FileWork work;
        QString answer;
        // False when the answer names a file, whose parent is then the folder to reopen:
        // card/DCIM/IMG_0001.JPG gives card/DCIM. The file itself is never created here.
        bool isFolder;
        QString reopensIn;
    };
    const QList<Answer> answers{
        {FileWork::imports, path("card/DCIM/IMG_0001.JPG"), false, path("card/DCIM")},
        {FileWork::exports, path("exports"), true, path("exports")},
        {FileWork::backups, path("drive/../drive/calipra-backup.clcrypt"), false, path("drive")},
    };
    {
        // The enclosing block destroys this object before the next one reads the settings, as a
        // restart would.
        RecentFolders folders(settings());
        for (const Answer& answer : answers)
            folders.remember(answer.work, answer.answer, answer.isFolder);
    }
    const RecentFolders reopened(settings());
    for (const Answer& answer : answers)
        EXPECT_EQ(reopened.folderFor(answer.work), answer.reopensIn) << answer.answer.toStdString();
}

TEST_F(RecentFoldersTest, AKindNeverUsedOrAFolderGoneOpensTheDocumentsOrHomeFolder)
{
    RecentFolders folders(settings());
    folders.remember(FileWork::exports, path("exports"), true);
    // The folder goes only after it was remembered, so folderFor itself has to notice that it is
    // missing.
    ASSERT_TRUE(QDir(path("exports")).removeRecursively());

    EXPECT_EQ(folders.folderFor(FileWork::exports), fallback());
    EXPECT_EQ(folders.folderFor(FileWork::logos), fallback());
}

TEST_F(RecentFoldersTest, AStoredValueThatIsNoFolderPathCountsAsNone)
{
    QFile file(settings());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"lastImportFolder": 42, "lastExportFolder": "relative/path", "lastBackupFolder": ""})");
    file.close();
    const RecentFolders folders(settings());
    for (const FileWork work : {FileWork::imports, FileWork::exports, FileWork::backups})
        EXPECT_EQ(folders.folderFor(work), fallback());
}

} // namespace
} // namespace calipra

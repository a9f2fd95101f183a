/*
 * Checks that recovery after a cut-off restore leaves either the old library as it was or the new
 * one fully in place. The fixture lays out a live library, a staged one and a journal naming the
 * step reached. Each case then makes by hand the renames already done, and the test runs the
 * recovery and compares the files left in the data folder. A restore cut off while staging is
 * dropped; one cut off while swapping is carried through to the end.
 */
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include "BackupTestFiles.h"
#include "LibraryFolderFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace calipra {
namespace {

using namespace testing_files;

// How far a restore got before it was cut off, done by hand on the workspace.
struct Interruption {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    RestoreWorkspace::Step step;
    // Renames the swap had made: each pair moves a file of the live, staged or previous side.
    std::function<void(const RestoreWorkspace&)> renamesDone;
    // True for the swapping cases, where the new library must win; false for staging, where the
    // old one must stay.
    bool completes;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as Interruption.
void PrintTo(const Interruption& interruption, std::ostream* stream)
{
    *stream << interruption.name;
}

// QFile::rename does not overwrite: it returns false when the target exists, so an old file must
// go aside before a new one takes its name.
bool move(const QString& from, const QString& to)
{
    return QFile::rename(from, to);
}

QString in(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

class RestoreRecoveryTest : public LibraryFolderFixture, public testing::WithParamInterface<Interruption> {
protected:
    void SetUp() override
    {
        LibraryFolderFixture::SetUp();
        m_workspace = RestoreWorkspace::of(m_folders);
        writeLibraryDatabase(dataPath("calipra.sqlite"), {"OLD"});
        ASSERT_TRUE(writeBytes(dataPath("calipra.sqlite-journal"), "the old database's journal"));
        // The photos cover three situations: a.jpg is on both sides and gets replaced, b.jpg is
        // only staged and gets added, kept.jpg is only live and must survive.
        ASSERT_TRUE(writeBytes(libraryPath("a.jpg"), "old a"));
        ASSERT_TRUE(writeBytes(libraryPath("kept.jpg"), "kept"));
        ASSERT_TRUE(QDir().mkpath(m_workspace.staged.libraryFolder));
        writeLibraryDatabase(in(m_workspace.staged.dataFolder, "calipra.sqlite"), {"NEW"});
        ASSERT_TRUE(writeBytes(in(m_workspace.staged.libraryFolder, "a.jpg"), "new a"));
        ASSERT_TRUE(writeBytes(in(m_workspace.staged.libraryFolder, "b.jpg"), "new b"));
        // Taken before the journal and the previous folder exist, but after staging, so the staged
        // files can be in it.
        m_before = tree(m_folders.dataFolder);
        m_workspace.writeJournal(GetParam().step);
        // Renaming does not create folders, so the cases need this one in place before they move
        // anything aside.
        ASSERT_TRUE(QDir().mkpath(m_workspace.previous.libraryFolder));
    }

    RestoreWorkspace m_workspace;
    QMap<QString, QByteArray> m_before;
};

TEST_P(RestoreRecoveryTest, LeavesTheOldLibraryOrTheNewOneWhole)
{
    GetParam().renamesDone(m_workspace);
    // These two leftovers are unrelated to the step reached. They are written after m_before was
    // taken, so neither branch expects to find them.
    ASSERT_TRUE(writeBytes(dataPath(".calipra-restore-AbC123"), "an earlier version's decrypted archive"));
    ASSERT_TRUE(writeBytes(m_workspace.snapshotPath, "a database copy of a backup cut short"));

    RestoreRecovery::recover(m_folders);

    if (GetParam().completes) {
        EXPECT_EQ(patientCodes(dataPath("calipra.sqlite")), QStringList({"NEW"}));
        EXPECT_EQ(readBytes(libraryPath("a.jpg")), "new a");
        EXPECT_EQ(readBytes(libraryPath("b.jpg")), "new b");
        EXPECT_EQ(readBytes(libraryPath("kept.jpg")), "kept");
        // The exact listing also shows that the old database's journal and the restore's own files
        // are gone.
        EXPECT_EQ(entries(m_folders.dataFolder), QStringList({"Library", "calipra.sqlite"}));
        EXPECT_EQ(entries(m_folders.libraryFolder), QStringList({"a.jpg", "b.jpg", "kept.jpg"}));
    } else {
        QMap<QString, QByteArray> untouched = m_before;
        // Restore files caught in the snapshot are dropped from the expectation, since recovery
        // has to delete them. The loop walks m_before because untouched shrinks meanwhile.
        for (const QString& path : m_before.keys()) {
            if (path.startsWith(".calipra-restore"))
                untouched.remove(path);
        }
        EXPECT_EQ(tree(m_folders.dataFolder), untouched);
    }
}

const auto nothing = [](const RestoreWorkspace&) {};

// The cases follow the order of the swap: old journal, photos, then database. Each swapping case
// repeats the renames of the one before and goes further.
INSTANTIATE_TEST_SUITE_P(
    Steps, RestoreRecoveryTest,
    testing::Values(Interruption{"WhileStaging", RestoreWorkspace::Step::staging, nothing, false},
                    Interruption{"BeforeTheFirstRename", RestoreWorkspace::Step::swapping, nothing, true},
                    Interruption{"AfterTheOldJournalWentAside", RestoreWorkspace::Step::swapping,
                                 [](const RestoreWorkspace& workspace) {
                                     // SQLite pairs a journal with a database by file name, so the
                                     // old journal has to leave before the new database arrives.
                                     ASSERT_TRUE(move(in(workspace.live.dataFolder, "calipra.sqlite-journal"),
                                                      in(workspace.previous.dataFolder, "calipra.sqlite-journal")));
                                 },
                                 true},
                    Interruption{"BetweenThePhotosTwoRenames", RestoreWorkspace::Step::swapping,
                                 [](const RestoreWorkspace& workspace) {
                                     ASSERT_TRUE(move(in(workspace.live.dataFolder, "calipra.sqlite-journal"),
                                                      in(workspace.previous.dataFolder, "calipra.sqlite-journal")));
                                     // The live folder now has no a.jpg: the old one is in
                                     // previous and the new one still staged.
                                     ASSERT_TRUE(move(in(workspace.live.libraryFolder, "a.jpg"),
                                                      in(workspace.previous.libraryFolder, "a.jpg")));
                                 },
                                 true},
                    Interruption{"AfterEveryPhotoAndTheOldDatabaseMoved", RestoreWorkspace::Step::swapping,
                                 [](const RestoreWorkspace& workspace) {
                                     ASSERT_TRUE(move(in(workspace.live.dataFolder, "calipra.sqlite-journal"),
                                                      in(workspace.previous.dataFolder, "calipra.sqlite-journal")));
                                     for (const QString name : {"a.jpg", "b.jpg"}) {
                                         // Only a.jpg has an old copy to set aside, so it takes
                                         // two renames and b.jpg takes one.
                                         if (QFile::exists(in(workspace.live.libraryFolder, name))) {
                                             ASSERT_TRUE(move(in(workspace.live.libraryFolder, name),
                                                              in(workspace.previous.libraryFolder, name)));
                                         }
                                         ASSERT_TRUE(move(in(workspace.staged.libraryFolder, name),
                                                          in(workspace.live.libraryFolder, name)));
                                     }
                                     // No live database is left at this point; recovery must still
                                     // bring in the staged one holding NEW.
                                     ASSERT_TRUE(move(in(workspace.live.dataFolder, "calipra.sqlite"),
                                                      in(workspace.previous.dataFolder, "calipra.sqlite")));
                                 },
                                 true}),
    [](const testing::TestParamInfo<Interruption>& interruption) { return std::string(interruption.param.name); });

} // namespace
} // namespace calipra

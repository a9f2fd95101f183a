/*
 * Checks how a folder tree turns into a bulk import plan: which files are kept, which group they
 * land in and in what order. The planner receives its folder listing as a function, so most tests
 * give it an in-memory tree with entries out of order, while the later ones list real folders in a
 * temporary directory through diskChildren. Groups are compared whole, so a changed code, path or
 * order fails the test.
 */
#include "CalipraKit/BulkImport/BulkImportPlanner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>

namespace calipra {
namespace {

using Group = BulkImportPlan::Group;

// A folder tree in memory: each folder's entries in the order a file system might list them.
class FakeTree {
public:
    // Appends to whatever the path already holds, so a second call for the same folder adds
    // entries instead of replacing them. A subfolder named here has no content of its own until
    // folder() is called with its full path. Returning the tree lets the calls chain up to plan().
    FakeTree& folder(const QString& path, const QStringList& files, const QStringList& folders = {})
    {
        QList<DirectoryEntry>& entries = m_children[path];
        for (const QString& name : folders)
            entries.append({path + '/' + name, true});
        for (const QString& name : files)
            entries.append({path + '/' + name, false});
        return *this;
    }

    [[nodiscard]] BulkImportPlan plan(const QString& root) const
    {
        // For a folder that was never added, value() gives an empty list and inserts nothing, so
        // an unknown path reads as an empty folder. diskChildren answers the same way for a folder
        // that is missing on disk.
        return BulkImportPlanner::plan(
            root, [this](const QString& folder) { return m_children.value(folder); },
            BulkImportPlanner::imageExtensions());
    }

private:
    QHash<QString, QList<DirectoryEntry>> m_children;
};

QStringList paths(const QString& folder, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result.append(folder + '/' + name);
    return result;
}

TEST(BulkImportPlanner, SubFoldersInNameOrderThenLooseFilesUnderTheRootName)
{
    // The root lists P002 before P001 and the files inside each are out of order, so the expected
    // groups come out only if both levels are sorted. The loose image takes its code from the last
    // part of the root path, so /Photos gives Photos.
    const BulkImportPlan plan = FakeTree()
                                    .folder("/Photos", {"loose.jpg"}, {"P002", "P001"})
                                    .folder("/Photos/P002", {"b.jpg", "a.png"})
                                    .folder("/Photos/P001", {"3.heic", "1.tif", "2.jpeg"})
                                    .plan("/Photos");
    const QList<Group> expected{
        {"P001", paths("/Photos/P001", {"1.tif", "2.jpeg", "3.heic"})},
        {"P002", paths("/Photos/P002", {"a.png", "b.jpg"})},
        {"Photos", {"/Photos/loose.jpg"}},
    };
    EXPECT_EQ(plan.groups, expected);
    EXPECT_EQ(plan.totalImages(), 6);
}

TEST(BulkImportPlanner, AcceptsOnlyImageExtensionsInAnyCase)
{
    const BulkImportPlan plan = FakeTree()
                                    .folder("/r", {}, {"P1"})
                                    .folder("/r/P1", {"IMG_1.JPG", "IMG_2.CR2", "notes.txt", "README", "x.gif", "y.bmp",
                                                      "z.Tiff", "w.HEIF", "v.jpeg.txt", "jpg"})
                                    .plan("/r");
    // Three of the ten names survive. The part after the last dot decides, which drops v.jpeg.txt,
    // and a bare "jpg" has no extension at all. The root has no loose images, so it adds no group
    // of its own.
    const QList<Group> expected{{"P1", paths("/r/P1", {"IMG_1.JPG", "w.HEIF", "z.Tiff"})}};
    EXPECT_EQ(plan.groups, expected);
}

TEST(BulkImportPlanner, LooksExactlyOneLevelDown)
{
    // P1 holds only a folder with images; P2's nested folder is ignored beside its own image.
    const BulkImportPlan plan = FakeTree()
                                    .folder("/r", {}, {"P1", "P2"})
                                    .folder("/r/P1", {}, {"nested"})
                                    .folder("/r/P1/nested", {"deep.jpg"})
                                    .folder("/r/P2", {"own.jpg"}, {"nested"})
                                    .folder("/r/P2/nested", {"deep.jpg"})
                                    .plan("/r");
    // A folder without direct images gives no group, not an empty one, so P1 is absent from the
    // plan.
    const QList<Group> expected{{"P2", {"/r/P2/own.jpg"}}};
    EXPECT_EQ(plan.groups, expected);
}

TEST(BulkImportPlanner, NamesSortByteWiseAndBecomeCodesVerbatim)
{
    // Capitals before lower case, no numeric order, code points rather than UTF-16 units (the
    // emoji's surrogates would otherwise sort before the full-width letter).
    const QString fullWidthA = QString::fromUtf8("\uFF21");
    // The emoji is U+1F600, stored in UTF-16 as a pair starting with 0xD83D. That unit is below
    // 0xFF21, so comparing QString units would put the emoji first, while by code point 0x1F600 is
    // above 0xFF21 and it comes last.
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QStringList folders{"p001", "P9", emoji, "P001 ", "a", "P10", fullWidthA, "Z", "P001"};
    FakeTree tree;
    tree.folder("/r", {}, folders);
    // Each folder needs an image, since one without any would drop out of the plan and its code
    // could not be checked.
    for (const QString& folder : folders)
        tree.folder("/r/" + folder, {"x.jpg"});
    QStringList codes;
    for (const Group& group : tree.plan("/r").groups)
        codes.append(group.code);
    // "P001 " keeps its trailing space and stays a separate code, right after the shorter name it
    // begins with. P10 precedes P9 because '1' is below '9'.
    EXPECT_EQ(codes, (QStringList{"P001", "P001 ", "P10", "P9", "Z", "a", "p001", fullWidthA, emoji}));
}

TEST(BulkImportPlanner, EmptyTreesPlanNothing)
{
    EXPECT_EQ(FakeTree().plan("/r").totalImages(), 0);
    // Here the root holds only a file that is not an image and a folder with nothing in it, so
    // neither the loose files nor the subfolder makes a group.
    EXPECT_TRUE(FakeTree().folder("/r", {"notes.txt"}, {"P1"}).folder("/r/P1", {}).plan("/r").groups.isEmpty());
}

// Each test gets its own temporary directory, which is deleted along with the fixture.
class DiskTree : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString makeFolder(const QString& relativePath)
    {
        const QString path = m_dir.filePath(relativePath);
        // EXPECT is used because ASSERT returns without a value and cannot compile in a function
        // that returns a string. mkpath creates missing parents and accepts a folder that already
        // exists.
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }

    // The parent folder must exist already, since opening a file for writing does not create it.
    // The file stays empty, which is enough because the plans here depend on names alone.
    QString makeFile(const QString& relativePath)
    {
        const QString path = m_dir.filePath(relativePath);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(DiskTree, DiskChildrenListsOneLevelWithoutHiddenEntries)
{
    const QString root = makeFolder("Photos");
    makeFolder("Photos/P001/nested");
    makeFolder("Photos/.cache");
    makeFile("Photos/loose.jpg");
    makeFile("Photos/.IMG_3.jpg");

    QList<DirectoryEntry> entries = BulkImportPlanner::diskChildren(root);
    // Directory listings come in no promised order, so the entries are sorted before they are
    // compared.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& left, const DirectoryEntry& right) { return left.path < right.path; });
    const QList<DirectoryEntry> expected{{root + "/P001", true}, {root + "/loose.jpg", false}};
    EXPECT_EQ(entries, expected);
}

TEST_F(DiskTree, MissingOrEmptyFolderListsAsEmpty)
{
    EXPECT_TRUE(BulkImportPlanner::diskChildren(m_dir.filePath("missing")).isEmpty());
    EXPECT_TRUE(BulkImportPlanner::diskChildren(makeFile("file.jpg")).isEmpty());
    // Qt takes an empty QDir path to mean the current directory, so the empty string needs its own
    // check: it must list nothing, not whatever the tests were started in.
    EXPECT_TRUE(BulkImportPlanner::diskChildren(QString()).isEmpty());
}

TEST_F(DiskTree, PlansAFolderTreeOnDisk)
{
    const QString root = makeFolder("Photos");
    makeFolder("Photos/P002");
    makeFolder("Photos/P001");
    makeFolder("Photos/.hidden");
    // b.jpg is made first, so p001[1] is a.JPG, which the plan must put ahead of p001[0].
    const QStringList p001{makeFile("Photos/P001/b.jpg"), makeFile("Photos/P001/a.JPG")};
    makeFile("Photos/P001/.IMG_3.jpg");
    const QString p002 = makeFile("Photos/P002/only.png");
    makeFile("Photos/.hidden/secret.jpg");
    const QString loose = makeFile("Photos/loose.tiff");
    makeFile("Photos/notes.txt");

    const BulkImportPlan plan
        = BulkImportPlanner::plan(root, BulkImportPlanner::diskChildren, BulkImportPlanner::imageExtensions());
    const QList<Group> expected{{"P001", {p001[1], p001[0]}}, {"P002", {p002}}, {"Photos", {loose}}};
    EXPECT_EQ(plan.groups, expected);
    // Two images in P001, one in P002 and one loose make four; the hidden file, the hidden
    // folder's image and the text file do not count.
    EXPECT_EQ(plan.totalImages(), 4);
}

} // namespace
} // namespace calipra

/*
 * Checks how a list of opened paths is narrowed to one kind, a backup, a folder or photos, and
 * that opening a backup in a model leads to a passphrase question.
 */
#include "Calipra/App/OpenedPaths.h"

#include "Calipra/tests/ModelFixture.h"

#include <gtest/gtest.h>

namespace calipra::testing {
namespace {

struct OpenedCase {
    std::string description;
    QStringList names;
    // The names kept for each kind, relative to the folder.
    OpenedPaths expected;

    friend void PrintTo(const OpenedCase& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class OpenedPathsOf : public ModelTest, public ::testing::WithParamInterface<OpenedCase> { };

TEST_P(OpenedPathsOf, ActsOnOneKindOnly)
{
    const QDir folder(outsideFile("opened"));
    // Only tree and tree/P1 exist on disk; the photo and backup names are never created.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("tree/P1")));
    QStringList paths;
    for (const QString& name : GetParam().names)
        paths.append(folder.filePath(name));
    // QDir::filePath of an empty name gives the folder's own path, so an empty name is passed
    // through to keep meaning "none of this kind".
    const auto inFolder = [&](const QString& name) { return name.isEmpty() ? name : folder.filePath(name); };
    OpenedPaths expected{inFolder(GetParam().expected.backup), inFolder(GetParam().expected.folder), {}};
    for (const QString& photo : GetParam().expected.photos)
        expected.photos.append(folder.filePath(photo));

    EXPECT_EQ(OpenedPaths::of(paths), expected);
}

// In the first case b.CLCRYPT wins over c.clcrypt: capitals in the suffix don't matter and the
// earlier backup is kept.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenedPathsOf,
    ::testing::Values(
        OpenedCase{"ABackupGoesBeforeAllElse", {"a.jpg", "tree", "b.CLCRYPT", "c.clcrypt"}, {"b.CLCRYPT", {}, {}}},
        OpenedCase{"AFolderBeforePhotos", {"a.jpg", "tree", "tree/P1"}, {{}, "tree", {}}},
        OpenedCase{"PhotosInTheirOrder", {"b.heic", "a.jpg"}, {{}, {}, {"b.heic", "a.jpg"}}},
        OpenedCase{"Nothing", {}, {{}, {}, {}}}),
    ByDescription());

TEST_F(ModelTest, AnOpenedBackupAsksForItsPassphrase)
{
    const auto model = startModel();

    OpenedPaths::of({outsideFile("opened.clcrypt")}).openIn(*model);

    EXPECT_EQ(m_prompter.passphraseQuestions(),
              QStringList({"Restore encrypted backup: Enter the backup's passphrase."}));
}

} // namespace
} // namespace calipra::testing

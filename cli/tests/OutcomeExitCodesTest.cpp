#include "CliLibrary.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/RealPhotos.h"

#include <QDir>
#include <QFile>

namespace {

using namespace calipra::test;
using calipra::test::PrintTo;

// A library with one patient and one photo, for commands whose operation is refused, fails or
// sums up what it did.
class CliOutcome : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        succeed({"patients", "add", "P1"});
        succeed({"import", "P1", RealPhotos::cameraJpegPath(), "--slot", "frontalRest"});
        QFile notes(outsideFile("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("no picture here\n");
    }

    // The arguments with {photo} and {notes} standing for a camera photo and a text file.
    [[nodiscard]] QStringList filled(QStringList arguments) const
    {
        arguments.replaceInStrings(QStringLiteral("{photo}"), RealPhotos::cameraJpegPath());
        arguments.replaceInStrings(QStringLiteral("{notes}"), outsideFile("notes.txt"));
        return arguments;
    }
};

// Puts a file where the library keeps its photos, so that no photo can be written there.
void blockPhotoFolder(const QString& dataDirectory)
{
    const QString photos = dataDirectory + QStringLiteral("/Library");
    ASSERT_TRUE(QDir(photos).removeRecursively());
    QFile blocker(photos);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

struct OutcomeCase {
    const char* name;
    QStringList before;
    QStringList command;
    int exitCode;
    // What the command says: its summary on stdout, a refusal or failure on stderr.
    const char* standardOutput;
    const char* standardError;
    void (*prepare)(const QString& dataDirectory) = nullptr;
};

class CliOutcomes : public CliOutcome, public ::testing::WithParamInterface<OutcomeCase> { };

// GIVEN an operation that is refused, fails or ends with a summary, WHEN a command runs it, THEN
// the exit code follows what the operation came to, and its message goes where a script looks.
TEST_P(CliOutcomes, ExitCodeAndMessageFollowTheOutcome)
{
    if (!GetParam().before.isEmpty())
        succeed(filled(GetParam().before));
    if (GetParam().prepare)
        GetParam().prepare(dataDirectory());

    const CliResult result = run(filled(GetParam().command));

    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.standardError.toStdString();
    EXPECT_TRUE(result.standardOutput.contains(GetParam().standardOutput)) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.standardError.contains(GetParam().standardError)) << result.standardError.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Operations, CliOutcomes,
    ::testing::Values(
        OutcomeCase{"onlyClinicDeleted", {}, {"clinics", "delete", "My clinic"}, 1, "",
                    "You can't delete your only clinic.\n"},
        OutcomeCase{"patientCodeEmptied", {}, {"patients", "edit", "P1", "--code", "  "}, 1, "",
                    "Patient code can't be empty.\n"},
        OutcomeCase{"stageRenamedOntoAnother", {"import", "P1", "{photo}", "--slot", "frontalRest", "--stage", "T1"},
                    {"stages", "rename", "P1", "T0", "T1"}, 1, "", "A stage with that name already exists.\n"},
        OutcomeCase{"cropOutsideThePhoto", {}, {"photo", "P1", "frontalRest", "crop", "0.6", "0", "0.5", "0.5"}, 1, "",
                    "The crop must lie inside the photo.\n"},
        OutcomeCase{"logoNotAnImage", {}, {"clinics", "logo", "{notes}"}, 1, "", "notes.txt' is not a readable image\n"},
        OutcomeCase{"importNotAnImage", {}, {"import", "P1", "{notes}", "--slot", "profileRight"}, 1, "",
                    "Couldn't import notes.txt. Make sure it's a valid image.\n"},
        OutcomeCase{"importIntoABlockedFolder", {}, {"import", "P1", "{photo}", "--slot", "profileRight"}, 1, "",
                    "Couldn't import camera-nikon-d90-intraoralFrontal.jpg.", blockPhotoFolder},
        OutcomeCase{"sortPlacingNothing", {}, {"autosort", "P1", "{notes}"}, 1, "Placed 0 photos", ""},
        OutcomeCase{"sortPlacingOne", {}, {"autosort", "P1", "{photo}"}, 0, "Placed 1 photo", ""},
        OutcomeCase{"stageAdded", {}, {"stages", "add", "P1"}, 0, "T3\n", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

} // namespace

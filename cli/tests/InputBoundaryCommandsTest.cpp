#include "CliLibrary.h"

#include "CalipraKit/tests/support/FileMode.h"
#include "CalipraKit/tests/support/OversizedImages.h"
#include "CalipraKit/tests/support/RealPhotos.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

using namespace calipra::test;

// calipra-cli given what a user, a script or another tool may hand it: damaged and oversized
// photos, things that are no files, numbers that are no numbers, rows written by other tools.
class CliInputBoundary : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        succeed({"patients", "add", "P1"});
    }

    [[nodiscard]] QJsonArray photos(const QString& code) const
    {
        return parseJson(succeed({"series", code, "--json"}).toUtf8()).object()["photos"].toArray();
    }

    [[nodiscard]] QStringList storedFiles() const
    {
        return QDir(dataDirectory() + QStringLiteral("/Library")).entryList(QDir::Files);
    }

    void importCameraPhoto() const
    {
        succeed({"import", "P1", RealPhotos::cameraJpegPath(), "--slot", "intraoralFrontal"});
    }
};

struct RefusedImport {
    const char* name;
    const char* fileName;
    // Makes the file at the path; false when it could not.
    bool (*make)(const QString& path);
    const char* message;
};

bool halfACameraJpeg(const QString& path)
{
    return TestImages::writeFile(path, RealPhotos::truncated(TestImages::readFile(RealPhotos::cameraJpegPath()), 0.5));
}

bool hugeProgressiveJpeg(const QString& path)
{
    return TestImages::writeFile(path, OversizedImages::progressiveJpeg());
}

bool namedPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToDevZero(const QString& path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

class CliRefusedImport : public CliInputBoundary, public ::testing::WithParamInterface<RefusedImport> { };

// GIVEN a photo that must not be stored, WHEN it is imported, THEN the command fails at once
// with the reason and the library holds no record and no file of it.
TEST_P(CliRefusedImport, FailsWithTheReasonAndStoresNothing)
{
    const QString path = outsideFile(QString::fromLatin1(GetParam().fileName));
    ASSERT_TRUE(GetParam().make(path));

    const CliResult result = run({"import", "P1", path, "--slot", "intraoralFrontal"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.endsWith(QByteArray(GetParam().message) + "\n"))
        << result.standardError.toStdString();
    EXPECT_TRUE(photos("P1").isEmpty());
    EXPECT_TRUE(storedFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    NotStored, CliRefusedImport,
    ::testing::Values(
        RefusedImport{"halfACameraJpeg", "DSC_0001.JPG", halfACameraJpeg,
                      "DSC_0001.JPG is damaged: only part of the image could be read. It was not imported."},
        RefusedImport{"tinyFileDeclaringAHugeProgressiveJpeg", "huge.jpg", hugeProgressiveJpeg,
                      "huge.jpg is too large: it has more than 150 megapixels. It was not imported."},
        RefusedImport{"namedPipe", "pipe.jpg", namedPipe, "Couldn't import pipe.jpg. Make sure it's a valid image."},
        RefusedImport{"linkToDevZero", "zero.jpg", linkToDevZero,
                      "Couldn't import zero.jpg. Make sure it's a valid image."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RefusedEdit {
    const char* name;
    QStringList action;
    // 2 for arguments that are no numbers of the kind asked, 1 for numbers out of range.
    int exitCode;
};

class CliRefusedEdit : public CliInputBoundary, public ::testing::WithParamInterface<RefusedEdit> { };

// GIVEN a cropped photo, WHEN an edit brings a number that is not finite or out of range, THEN
// the edit is refused, the record stays as it was and the stored list stays readable, so the
// next import cannot overwrite the series.
TEST_P(CliRefusedEdit, LeavesTheRecordAndTheStoredListAsTheyWere)
{
    importCameraPhoto();
    succeed({"photo", "P1", "intraoralFrontal", "crop", "0.1", "0.2", "0.5", "0.6"});
    const QJsonArray before = photos("P1");
    const CliResult result = run(QStringList{"photo", "P1", "intraoralFrontal"} + GetParam().action);

    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.standardError.toStdString();
    EXPECT_EQ(photos("P1"), before);
    EXPECT_FALSE(query("SELECT photosJSON FROM series").contains("null"));
    succeed({"import", "P1", RealPhotos::cameraJpegPath(), "--slot", "frontalRest"});
    EXPECT_EQ(photos("P1").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfBounds, CliRefusedEdit,
    ::testing::Values(RefusedEdit{"cropNan", {"crop", "nan", "0", "1", "1"}, 2},
                      RefusedEdit{"cropInfinite", {"crop", "0", "0", "inf", "1"}, 2},
                      RefusedEdit{"cropHuge", {"crop", "0", "0", "1e308", "1"}, 1},
                      RefusedEdit{"cropNegative", {"crop", "-0.1", "0", "0.5", "0.5"}, 1},
                      RefusedEdit{"cropBeyondTheEdge", {"crop", "0.6", "0", "0.5", "0.5"}, 1},
                      RefusedEdit{"cropWithoutArea", {"crop", "0.2", "0.2", "0", "0.5"}, 1},
                      RefusedEdit{"rotateNan", {"rotate", "nan"}, 2}, RefusedEdit{"rotateHuge", {"rotate", "1e308"}, 2},
                      RefusedEdit{"rotateFraction", {"rotate", "1.5"}, 2},
                      RefusedEdit{"recropNan", {"recrop", "nan"}, 2}, RefusedEdit{"recropZero", {"recrop", "0"}, 1},
                      RefusedEdit{"recropNegative", {"recrop", "-0.75"}, 1},
                      RefusedEdit{"recropHuge", {"recrop", "1e308"}, 1},
                      RefusedEdit{"strokePointInfinite",
                                  {"annotate", R"([{"colorHex":"#E03131","width":0.01,"points":[{"x":1e999,"y":0}]}])"},
                                  1},
                      RefusedEdit{"strokePointOffThePhoto",
                                  {"annotate", R"([{"colorHex":"#E03131","width":0.01,"points":[{"x":2,"y":0}]}])"},
                                  1},
                      RefusedEdit{"strokeWidthNegative",
                                  {"annotate", R"([{"colorHex":"#E03131","width":-1,"points":[{"x":0.5,"y":0.5}]}])"},
                                  1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ForeignRows {
    const char* name;
    // Run by sqlite3 on the library of one patient with one photo.
    const char* sql;
};

class CliForeignRows : public CliInputBoundary, public ::testing::WithParamInterface<ForeignRows> { };

// GIVEN rows whose ids another tool wrote in lower case, WHEN the patient is edited, THEN the
// same row changes: the patient and its series are there once, with the photo.
TEST_P(CliForeignRows, AreUpdatedInPlaceNotDuplicated)
{
    importCameraPhoto();
    static_cast<void>(query(QString::fromUtf8(GetParam().sql)));

    succeed({"patients", "edit", "P1", "--notes", "checked"});

    EXPECT_EQ(query("SELECT count(*) FROM patients"), "1");
    EXPECT_EQ(query("SELECT notes FROM patients"), "checked");
    EXPECT_EQ(query("SELECT count(*) FROM series"), "1");
    EXPECT_EQ(query("SELECT count(*) FROM clinics"), "1");
    EXPECT_EQ(query("SELECT count(*) FROM patients WHERE id <> upper(id) OR clinicID <> upper(clinicID)"), "0");
    EXPECT_EQ(photos("P1").size(), 1);
    EXPECT_EQ(succeed({"patients", "list"}).count("P1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    LowerCaseIds, CliForeignRows,
    ::testing::Values(ForeignRows{"everyId", "UPDATE patients SET id = lower(id), clinicID = lower(clinicID);"
                                             "UPDATE series SET id = lower(id), patientID = lower(patientID);"
                                             "UPDATE clinics SET id = lower(id);"},
                      // What an earlier version left: the row read in lower case, then saved again in upper.
                      ForeignRows{"twinOfASavedRow",
                                  "INSERT INTO patients (id, code, displayName, createdAt, notes, groupName, "
                                  "clinicID) SELECT lower(id), code, displayName, createdAt, 'stale', "
                                  "groupName, clinicID FROM patients;"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// GIVEN a library used once, THEN its folders and every file the program wrote into it are
// private to their owner, and so is an export.
TEST_F(CliInputBoundary, TheLibraryIsPrivateToItsOwner)
{
    importCameraPhoto();
    succeed({"clinics", "logo", RealPhotos::cameraJpegPath()});
    const QString exported = outsideFile("sheet.png");
    succeed({"export", "sheet-png", "P1", "-o", exported});

    EXPECT_EQ(fileMode(dataDirectory()), 0700);
    EXPECT_EQ(fileMode(dataDirectory() + "/Library"), 0700);
    EXPECT_EQ(fileMode(dataDirectory() + "/calipra.sqlite"), 0600);
    const QStringList files = QDir(dataDirectory()).entryList(QDir::Files);
    ASSERT_TRUE(files.contains("calipra.sqlite"));
    for (const QString& file : files)
        EXPECT_EQ(fileMode(dataDirectory() + "/" + file), 0600) << file.toStdString();
    ASSERT_EQ(storedFiles().size(), 1);
    EXPECT_EQ(fileMode(dataDirectory() + "/Library/" + storedFiles().first()), 0600);
    EXPECT_EQ(fileMode(exported), 0600);
}

} // namespace

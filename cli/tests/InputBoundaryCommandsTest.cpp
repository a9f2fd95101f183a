#include "CliLibrary.h"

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
    return TestImages::writeFile(
        path, RealPhotos::truncated(TestImages::readFile(RealPhotos::cameraJpegPath()), 0.5));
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

} // namespace

#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/OrientationBaker.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/JpegSampling.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace calipra {
namespace {

using namespace test::TestImages;
using test::PrintTo;
using test::JpegSampling::Factors;
using test::JpegSampling::factorsOf;

struct SamplingCase {
    const char* name;
    Factors source;
};

class StoredChromaSampling : public ::testing::TestWithParam<SamplingCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // A camera's JPEG at the case's sampling, with the orientation tag when one is given.
    QString writeSource(const QString& name, std::optional<int> orientation = std::nullopt)
    {
        const QString path = m_folder.filePath(name);
        if (!writeFile(path, test::JpegSampling::encoded(quadrants(64, 48), GetParam().source)))
            return {};
        if (orientation && !test::ExifTool::writeTags(path, {QStringLiteral("-Orientation#=%1").arg(*orientation)}))
            return {};
        return path;
    }

    QTemporaryDir m_folder;
};

// The sampling is read from the written file's frame header, not from anything the codec reports.
TEST_P(StoredChromaSampling, StrippingAndTurningKeepTheSourcesColourDetail)
{
    const Factors source = GetParam().source;
    const Factors turned{source.vertical, source.horizontal};

    // GIVEN a file shown as stored, which streams through a row at a time
    const QString upright = writeSource(QStringLiteral("upright.jpg"));
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_EQ(factorsOf(readFile(upright)), source);
    EXPECT_EQ(factorsOf(EXIFStripper::strip(upright)), source);

    // GIVEN a file tagged to be turned a quarter, which is decoded whole and turned: the colour
    // detail follows the scene, so 4:2:2 across becomes 4:2:2 down
    const QString sideways = writeSource(QStringLiteral("sideways.jpg"), 6);
    ASSERT_FALSE(sideways.isEmpty());
    EXPECT_EQ(factorsOf(EXIFStripper::strip(sideways)), turned);

    // WHEN an occlusal photo is mirrored into place, or a photo turned in the library
    ASSERT_TRUE(OrientationBaker::bake(upright, 0, false, true));
    EXPECT_EQ(factorsOf(readFile(upright)), source);
    ASSERT_TRUE(OrientationBaker::bake(upright, 1, false, false));
    EXPECT_EQ(factorsOf(readFile(upright)), turned);
}

INSTANTIATE_TEST_SUITE_P(Samplings, StoredChromaSampling,
                         ::testing::Values(SamplingCase{"yuv444", {1, 1}}, SamplingCase{"yuv422", {2, 1}},
                                           SamplingCase{"yuv420", {2, 2}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StoredChromaSampling, ACameras422PhotoStays422)
{
    const QByteArray camera = readFile(test::RealPhotos::cameraJpegPath());
    ASSERT_EQ(factorsOf(camera), (Factors{2, 1}));
    EXPECT_EQ(factorsOf(EXIFStripper::strip(camera)), (Factors{2, 1}));
}

} // namespace
} // namespace calipra

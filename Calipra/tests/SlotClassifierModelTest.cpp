/*
 * Loads a classifier from a folder holding a model file and a labels file, and checks both what it
 * reports for a picture and when it refuses to load. TestModelFolder writes a usable folder with
 * four labels first; a test then classifies with it, rewrites its labels, or damages one thing and
 * expects load to return null. Loading must come after the folder is in its final state.
 */
#include "TestModelFolder.h"

#include "Calipra/Editing/SlotClassifierModel.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace calipra;

namespace {

// The count has to match the model's four outputs; three or five labels make the load fail.
const QStringList fourLabels{"a", "b", "c", "d"};

// Blue bands left and right of a red middle whose aspect is the model's 2:1.
QImage redMiddleBetweenBlueBands()
{
    // The largest centred 2:1 part of 300 x 100 is 200 x 100, from x = 50 to 250, which is exactly
    // the red area.
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(50, 0, 200, 100, Qt::red);
    return image;
}

TEST(SlotClassifierModel, SeesTheCentredPartWithTheModelsAspectInRgbOrder)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(fourLabels));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    const QList<ClassificationObservation> observations = model->classify(redMiddleBetweenBlueBands());

    // Squeezing the whole photo in would give a red mean of 2/3 and a blue mean of 1/3.
    ASSERT_EQ(observations.size(), 4);
    // The last two values catch a wrong crop or channel order: pure red gives 1.0 and 0.0, and
    // swapped channels would turn them round.
    const double expected[] = {0.7, 0.2, 1.0, 0.0};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(observations[index].label, fourLabels[index]);
        EXPECT_NEAR(observations[index].confidence, expected[index], 1e-6) << index;
    }
    // A null image gives an empty list, not a list of zero confidences.
    EXPECT_TRUE(model->classify(QImage()).isEmpty());
}

TEST(SlotClassifierModel, LabelsKeepTheirSpacesAndCaseAndIgnoreWindowsLineEnds)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(fourLabels));
    // The carriage returns must go but the leading space must stay. The last line has no line end
    // and still counts, which makes four labels.
    ASSERT_TRUE(folder.writeLabels("intraoral left view\r\n Frontal_Rest\r\nc\r\nd"));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    const QList<ClassificationObservation> observations = model->classify(redMiddleBetweenBlueBands());

    ASSERT_EQ(observations.size(), 4);
    EXPECT_EQ(observations[0].label, "intraoral left view");
    EXPECT_EQ(observations[1].label, " Frontal_Rest");
    EXPECT_EQ(observations[3].label, "d");
}

struct BrokenFolder {
    const char* name;
    // Returns whether the damage was done. A plain function pointer is enough because the lambdas
    // below capture nothing.
    bool (*spoil)(TestModelFolder& folder);
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BrokenFolder& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class SlotClassifierModelLoad : public testing::TestWithParam<BrokenFolder> { };

TEST_P(SlotClassifierModelLoad, RefusesAFolderItCannotUse)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(fourLabels));
    // Without this check, a step that failed to damage the folder would be blamed on the loader.
    ASSERT_TRUE(GetParam().spoil(folder));

    EXPECT_EQ(SlotClassifierModel::load(folder.path()), nullptr);
}

bool overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, SlotClassifierModelLoad,
    testing::Values(
        BrokenFolder{"NoModelFile", [](TestModelFolder& f) { return QFile::remove(f.modelPath()); }},
        BrokenFolder{"NoLabelsFile",
                     [](TestModelFolder& f) { return QFile::remove(f.path() + "/slot_classifier.labels"); }},
        BrokenFolder{"FewerLabelsThanOutputs", [](TestModelFolder& f) { return f.writeLabels("a\nb\nc\n"); }},
        BrokenFolder{"MoreLabelsThanOutputs", [](TestModelFolder& f) { return f.writeLabels("a\nb\nc\nd\ne\n"); }},
        BrokenFolder{"ModelIsNotOnnx", [](TestModelFolder& f) { return overwrite(f.modelPath(), "not a model"); }},
        BrokenFolder{"ModelIsTruncated",
                     [](TestModelFolder& f) {
                         QFile file(f.modelPath());
                         // ReadWrite keeps the contents. WriteOnly alone would empty the file on
                         // opening, and half of nothing would test an empty model instead of a cut
                         // one.
                         return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
                     }}),
    [](const testing::TestParamInfo<BrokenFolder>& testInfo) { return std::string(testInfo.param.name); });

TEST(SlotClassifierModel, AMissingFolderMeansNoModel)
{
    EXPECT_EQ(SlotClassifierModel::load(QString()), nullptr);
    EXPECT_EQ(SlotClassifierModel::load(QStringLiteral("/nonexistent/models")), nullptr);
}

} // namespace

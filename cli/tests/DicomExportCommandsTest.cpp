/*
 * Exports one stage as DICOM and checks the files with outside tools. The fixture encodes one
 * source picture as JPEG at several chroma samplings and imports each result into its own slot.
 * The test then validates every exported file, reads attributes from its text dump and groups the
 * files by series to check their modalities.
 */
#include "CliLibrary.h"

#include "CalipraKit/tests/support/DicomTools.h"
#include "CalipraKit/tests/support/JpegSampling.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using calipra::test::JpegSampling::Factors;

// A stored photo at each chroma sampling a camera or an editor writes, and both radiographs.
struct StoredPhoto {
    const char* slot;
    Factors sampling;
};

// The test expects one exported file for each entry, so a photo added here raises the expected
// count by itself; the series count further down is fixed.
constexpr StoredPhoto kStage[] = {
    {"frontalRest", {1, 1}}, // 4:4:4, as editors write at high quality
    {"frontalSmiling", {2, 1}}, // 4:2:2
    {"intraoralFrontal", {2, 2}}, // 4:2:0
    {"panoramic", {2, 2}},        {"ceph", {1, 1}},
};

class DicomExports : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        const QImage source("/usr/lib/python3/dist-packages/skimage/data/astronaut.png");
        ASSERT_FALSE(source.isNull());
        for (const StoredPhoto& photo : kStage) {
            const QString file = outsideFile(QStringLiteral("%1.jpg").arg(photo.slot));
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(calipra::test::JpegSampling::encoded(source, photo.sampling));
            // Closing writes out the buffered bytes before another process reads the file.
            out.close();
            const CliResult imported = run({"import", "P1", file, "--slot", photo.slot});
            ASSERT_EQ(imported.exitCode, 0) << imported.standardError.toStdString();
        }
    }

    [[nodiscard]] QString path(const QString& name) const { return outsideFile(name); }
};

// The bracketed value on the tag's first matching dump line: "(0008,0060) CS [XC]" gives "XC". The
// result is empty when the tag is absent or its value is not in brackets.
QString attribute(const QString& dump, const QString& tag)
{
    // The tag is escaped because its parentheses would otherwise form a group.
    const QRegularExpression line(QRegularExpression::escape(tag) + QStringLiteral(R"( \w\w \[([^\]]*)\])"));
    return line.match(dump).captured(1);
}

// GIVEN photos stored at 4:4:4, 4:2:2 and 4:2:0 and two radiographs WHEN the stage goes out as
// DICOM THEN the validator finds nothing wrong with any file, and each series holds one modality.
TEST_F(DicomExports, EveryFileIsValidWhateverItsSamplingAndEachSeriesHasOneModality)
{
    const CliResult exported = run({"export", "dicom", "P1", "-o", path("dicom")});
    ASSERT_EQ(exported.exitCode, 0) << exported.standardError.toStdString();
    const QDir folder(path("dicom"));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), static_cast<qsizetype>(std::size(kStage)));

    QMap<QString, QSet<QString>> modalitiesOfSeries;
    for (const QString& file : files) {
        const QString dicom = folder.filePath(file);
        EXPECT_EQ(calipra::test::DicomTools::validationErrors(dicom), QStringList()) << file.toStdString();
        const QString dump = calipra::test::DicomTools::dump(dicom);
        // The whole value is compared, so YBR_FULL_422 passes.
        EXPECT_NE(attribute(dump, "(0028,0004)"), "YBR_FULL") << file.toStdString();
        // Keyed by Series Instance UID, with the Modality values found under it; a set keeps files
        // of the same modality from counting twice.
        modalitiesOfSeries[attribute(dump, "(0020,000e)")].insert(attribute(dump, "(0008,0060)"));
        EXPECT_FALSE(attribute(dump, "(0008,0020)").isEmpty()) << "study date of " << file.toStdString();
        EXPECT_TRUE(attribute(dump, "(0008,103e)").startsWith("T0 ")) << dump.toStdString();
    }
    // Five files in three series: one series for each file would give five, and one for the whole
    // stage would mix modalities.
    EXPECT_EQ(modalitiesOfSeries.size(), 3);
    for (const QSet<QString>& modalities : modalitiesOfSeries)
        EXPECT_EQ(modalities.size(), 1);
}

} // namespace

/*
 * Checks that the files in a photo folder and the photo records in a store agree, and that
 * repairing a mismatch makes them agree again. The comparison of names is tried as a table of
 * plain lists, with no disk involved. The fixture then builds a real folder and an in-memory store
 * in which one photo has no file and one file has no record. LibraryCheck::run reports both, and
 * the repair test feeds that report to moveOrphans and removeMissing before running the check
 * again.
 */
#include "CalipraKit/Check/LibraryCheck.h"
#include "CalipraKit/tests/RecordFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace calipra {
namespace {

using testing::photoRecord;

// The expected orphans must be written in sorted order, because the lists are compared element by
// element.
struct OrphanCase {
    std::string description;
    QStringList files;
    QStringList referenced;
    QStringList orphans;
};

class OrphanSweep : public ::testing::TestWithParam<OrphanCase> { };

TEST_P(OrphanSweep, FindsTheFilesNoRecordNames)
{
    const QStringList& referenced = GetParam().referenced;
    EXPECT_EQ(LibraryCheck::orphans(GetParam().files, QSet<QString>(referenced.cbegin(), referenced.cend())),
              GetParam().orphans);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrphanSweep,
    ::testing::Values(OrphanCase{"EmptyFolder", {}, {"A.jpg"}, {}},
                      OrphanCase{"EveryFileReferenced", {"A.jpg", "B.png"}, {"B.png", "A.jpg"}, {}},
                      OrphanCase{"UnreferencedFilesSorted", {"C.jpg", "A.jpg", "B.jpg"}, {"B.jpg"}, {"A.jpg", "C.jpg"}},
                      // A write that was cut short leaves QSaveFile's temporary file.
                      OrphanCase{"TemporaryFileOfACutWrite", {"A.jpg", "A.jpg.Xa81Fq"}, {"A.jpg"}, {"A.jpg.Xa81Fq"}},
                      OrphanCase{"NamesDifferingInCaseAreDifferentFiles", {"a.jpg"}, {"A.jpg"}, {"a.jpg"}}),
    [](const auto& testCase) { return testCase.param.description; });

class LibraryCheckRun : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // folder being there.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(photoDirectory()));
    }

    [[nodiscard]] QString dataDirectory() const { return m_root.filePath("Calipra"); }
    [[nodiscard]] QString photoDirectory() const { return m_root.filePath("Calipra/Library"); }

    // The content does not matter, only the name. A failed assertion here leaves this helper but
    // not the calling test.
    void writeFile(const QString& name) const
    {
        QFile file(QDir(photoDirectory()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("photo");
    }

    // A series of a trashed patient with one photo on disk and one without.
    Series storeTrashedSeries(LibraryStore& store, PhotoRecord present, PhotoRecord absent)
    {
        const Patient patient{QUuid::createUuid(), "GONE", std::nullopt, Timestamp{1}, {},
                              std::nullopt,        {},     Timestamp{2}, std::nullopt};
        // The series refers to the patient by id, so the patient is stored first.
        store.save(patient);
        Series series{QUuid::createUuid(), patient.id, SeriesStage{"T0"}, Timestamp{1}, {}, {present, absent}};
        store.save(series);
        // Only this photo gets a file. The record of the absent one is stored without a file,
        // which is what makes it missing.
        writeFile(present.fileRef);
        return series;
    }

private:
    QTemporaryDir m_root;
};

TEST_F(LibraryCheckRun, ReportsMissingFilesAndOrphansWithTheTrashCounted)
{
    LibraryStore store(":memory:");
    const PhotoRecord present = photoRecord(ABOSlot::frontalRest);
    const PhotoRecord absent = photoRecord(ABOSlot::buccalLeft);
    const Series series = storeTrashedSeries(store, present, absent);
    writeFile("ORPHAN.jpg");

    const LibraryCheck::Report report = LibraryCheck::run(store, photoDirectory());

    EXPECT_TRUE(report.integrityOk());
    // Fatal, because calling first() on an empty list is undefined.
    ASSERT_EQ(report.missing.size(), 1);
    EXPECT_EQ(report.missing.first().photo, absent);
    EXPECT_EQ(report.missing.first().series.id, series.id);
    EXPECT_EQ(report.orphans, QStringList{"ORPHAN.jpg"}) << "the trashed patient's photo is no orphan";
    EXPECT_FALSE(report.consistent());
}

TEST_F(LibraryCheckRun, RepairMovesOrphansOutOfTheLibraryAndDropsOnlyMissingRecords)
{
    LibraryStore store(":memory:");
    const PhotoRecord present = photoRecord(ABOSlot::frontalRest);
    const PhotoRecord absent = photoRecord(std::nullopt);
    storeTrashedSeries(store, present, absent);
    writeFile("ORPHAN.jpg");
    // Taken before anything is repaired, since both repair steps work from its lists.
    const LibraryCheck::Report report = LibraryCheck::run(store, photoDirectory());
    // A fixed time makes the folder name predictable: 5:06:07 becomes 050607, without colons.
    const QString folder = LibraryCheck::orphanFolder(dataDirectory(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));

    EXPECT_EQ(LibraryCheck::moveOrphans(photoDirectory(), report.orphans, folder), QStringList{"ORPHAN.jpg"});
    LibraryCheck::removeMissing(store, report.missing);

    EXPECT_FALSE(folder.startsWith(dataDirectory() + "/")) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith("Calipra orphans 2026-03-04 050607")) << folder.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("ORPHAN.jpg"))) << "moved, never deleted";
    const QList<Series> after = store.allSeries();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().photos, QList<PhotoRecord>{present});
    // A fresh check reads the store and folder again, so it shows the result of the repair and not
    // the old report.
    EXPECT_TRUE(LibraryCheck::run(store, photoDirectory()).consistent());
}

} // namespace
} // namespace calipra

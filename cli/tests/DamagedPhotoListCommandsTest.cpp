/*
 * Runs calipra-cli on a library where one stage's stored JSON photo list has been cut short. The
 * fixture builds a good library through the CLI, then damages the list with sqlite3, keeping the
 * text from before and the bytes from after. The tests compare the stored list with those bytes:
 * an import is refused, another patient's work goes on, and a repair saves the readable records.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kPhotos = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/");
// Photos are imported in this order, and the repair test counts on it: the cut falls in the last
// record, so first(4) names the survivors.
const QStringList kSlots{"buccalLeft", "buccalRight", "intraoralFrontal", "occlusalLower", "occlusalUpper"};

// Five real photos at T0 of P1, then five bytes cut off the stored list by another tool.
class DamagedPhotoListCommands : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        succeed({"patients", "add", "P1"});
        for (const QString& slot : kSlots)
            succeed({"import", "P1", kPhotos + "patient1-" + slot + ".png", "--slot", slot});
        // Read before the update below, because the lost photo's file name is looked up in this
        // text later.
        m_intact = query("SELECT photosJSON FROM series");
        // substr counts from 1, so a list of 1000 characters keeps characters 1 to 995. An UPDATE
        // prints no rows, hence the discarded result.
        static_cast<void>(query("UPDATE series SET photosJSON = substr(photosJSON, 1, length(photosJSON) - 5)"));
        m_damaged = storedText();
    }

    // Hex makes the comparison exact to the byte: query() trims its output, which could hide a
    // change in white space at the ends of the raw text.
    [[nodiscard]] QString storedText() const { return query("SELECT hex(photosJSON) FROM series"); }

    QString m_intact;
    QString m_damaged;
};

TEST_F(DamagedPhotoListCommands, AnImportIsRefusedAndTheDamagedRecordsStayByteForByte)
{
    // SetUp leaves the ceph slot empty, so the import does not compete with a stored photo.
    const CliResult imported
        = run({"import", "P1", CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg", "--slot", "ceph"});

    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_TRUE(
        imported.standardError.contains("This stage's photo list is damaged; `calipra-cli check` can repair it"))
        << imported.standardError.toStdString();
    EXPECT_EQ(storedText(), m_damaged);
    EXPECT_EQ(query("SELECT count(*) FROM series"), "1");
    // QDir::count() includes "." and "..", so five stored photos give 7 - 2 = 5.
    EXPECT_EQ(QDir(dataDirectory() + "/Library").count() - 2, kSlots.size()) << "no photo file added";

    const CliResult series = run({"series", "P1"});
    EXPECT_EQ(series.exitCode, 1);
    EXPECT_TRUE(series.standardError.contains("photo list is damaged")) << series.standardError.toStdString();
    EXPECT_TRUE(series.standardOutput.isEmpty());
}

TEST_F(DamagedPhotoListCommands, CommandsOnAnotherPatientStillWork)
{
    succeed({"patients", "add", "P2"});
    succeed({"import", "P2", kPhotos + "patient1-buccalLeft.png", "--slot", "buccalLeft"});
    const QList<QStringList> commands{
        {"series", "P2"},
        {"stages", "list", "P2"},
        {"import", "P2", kPhotos + "patient1-buccalRight.png", "--slot", "buccalRight"},
        {"photo", "P2", "buccalLeft", "rotate", "1"},
        {"patients", "list"},
    };
    for (const QStringList& command : commands) {
        const CliResult result = run(command);
        EXPECT_EQ(result.exitCode, 0) << command.join(' ').toStdString() << ": " << result.standardError.toStdString();
    }
    EXPECT_TRUE(run({"series", "P2"}).standardOutput.contains("buccalRight"));
    // There is one row for each patient's series by now, and P1's was stored first, so the first
    // line is compared.
    EXPECT_EQ(storedText().split('\n').first(), m_damaged.split('\n').first()) << "P1's list is left as it was";
}

TEST_F(DamagedPhotoListCommands, CheckReportsItAndRepairSalvagesTheIntactRecordsAndKeepsTheText)
{
    const CliResult checked = run({"check"});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.standardOutput.contains("damaged photo list: P1 T0")) << checked.standardOutput.toStdString();
    EXPECT_FALSE(checked.standardOutput.contains("orphan")) << "the files of a damaged list are no orphans";
    EXPECT_EQ(storedText(), m_damaged) << "a check without --repair changes nothing";

    const CliResult repaired = run({"check", "--repair"});
    EXPECT_TRUE(repaired.standardOutput.contains("salvaged photo list: P1 T0: 4 photo records kept"))
        << repaired.standardOutput.toStdString();

    // The last record lost its end; the four before it are as they were stored.
    const QString series = succeed({"series", "P1"});
    EXPECT_EQ(series.count('\n'), 4) << series.toStdString();
    for (const QString& slot : kSlots.first(4))
        EXPECT_TRUE(series.contains(slot + "\t")) << slot.toStdString();
    // Field 0 is the text before the first fileRef, so field 5 starts with the fifth record's file
    // name; the second section ends it at the closing quote.
    const QString lostFile = m_intact.section("\"fileRef\":\"", 5, 5).section('"', 0, 0);
    // With an empty name, the check below would match any moved orphan.
    ASSERT_FALSE(lostFile.isEmpty());
    EXPECT_TRUE(repaired.standardOutput.contains("moved orphan: " + lostFile.toUtf8()))
        << "the lost record's file is kept aside, not deleted";
    EXPECT_TRUE(repaired.standardOutput.contains("integrity: ok"));

    const QStringList kept = QDir(dataDirectory()).entryList({"damaged photo list *.json"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile keptFile(QDir(dataDirectory()).filePath(kept.first()));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // toHex() gives lower-case digits and sqlite's hex() upper-case ones, so the case is matched
    // first.
    EXPECT_EQ(keptFile.readAll().toHex().toUpper(), m_damaged.toUtf8());
    EXPECT_EQ(keptFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
        << "readable by its owner only";
    EXPECT_EQ(run({"check"}).exitCode, 0);
}

} // namespace

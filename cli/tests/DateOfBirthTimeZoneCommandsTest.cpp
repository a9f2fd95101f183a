/*
 * Follows one date of birth, 15 March 2012, from entry to every output read here, with calipra-cli
 * running in a chosen time zone. Each case enters the date through the CLI and checks the stored
 * number; cases for older rows then overwrite it with the instant of a local time on that day. The
 * patient list, PDF report and DICOM export must all still give the 15th, whichever form is
 * stored.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// A date of birth entered in one time zone, as this build stores it (`patients edit --dob`) or
// as older builds did (the instant it was typed, which sqlite writes here), read in the same zone.
struct DateOfBirthCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no slash, so the zone itself would not do.
    const char* name;
    // Used both as TZ for the command and as the QTimeZone that works out an older row's instant,
    // so the two agree.
    const char* zone;
    // Local time of day of an older row; empty for a date entered by this build.
    const char* enteredAt;
};

class DateOfBirthAcrossTimeZones : public CliLibrary, public ::testing::WithParamInterface<DateOfBirthCase> {
protected:
    QString succeedIn(const QStringList& arguments) const
    {
        // Starts from the system's environment so that changing TZ leaves the other variables as
        // they are.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TZ", GetParam().zone);
        const CliResult result = runCli(
            QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + arguments, {}, environment);
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << ": "
                                      << result.standardError.toStdString();
        return QString::fromUtf8(result.standardOutput);
    }
};

TEST_P(DateOfBirthAcrossTimeZones, TheDayEnteredIsTheDayStoredListedAndReported)
{
    const DateOfBirthCase& entry = GetParam();
    succeedIn({"patients", "add", "P1"});
    succeedIn({"patients", "edit", "P1", "--dob", "2012-03-15"});
    succeedIn({"import", "P1", CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalLeft.png", "--slot", "buccalLeft"});
    // 1331769600 is 15414 days of 86400 seconds, whatever zone the command ran in.
    EXPECT_EQ(query("SELECT typeof(dob), dob FROM patients"), "real|1331769600.0") << "midnight UTC of the day";
    // An empty string starts with its terminating zero, so the row written by the CLI stays as it
    // is.
    if (*entry.enteredAt) {
        // The instant can fall on another UTC day: midnight in Auckland (UTC+13 then) is 11:00 UTC
        // on the 14th, and 23:59:30 in New York (UTC-4 then) is 03:59:30 UTC on the 16th.
        const QDateTime typed(QDate(2012, 3, 15), QTime::fromString(entry.enteredAt),
                              QTimeZone(QByteArray(entry.zone)));
        ASSERT_TRUE(typed.isValid());
        // Fixed notation with three decimals keeps every second, for example 1331722800.000 for
        // midnight in Auckland; the default format would round to six digits.
        EXPECT_EQ(
            query(QStringLiteral("UPDATE patients SET dob = %1").arg(typed.toMSecsSinceEpoch() / 1000.0, 0, 'f', 3)),
            "");
    }

    const QJsonArray listed = parseJson(succeedIn({"patients", "list", "--json"}).toUtf8()).array();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].toObject()["dateOfBirth"].toString().startsWith("2012-03-15T00:00:00"))
        << listed[0].toObject()["dateOfBirth"].toString().toStdString();

    const QString report = outsideFile("report.pdf");
    succeedIn({"export", "report", "P1", "-o", report});
    QProcess reader;
    reader.start("pdftotext", {report, "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(reader.readAllStandardOutput()).contains("DOB 15 Mar 2012"));

    const QString dicom = outsideFile("dicom");
    succeedIn({"export", "dicom", "P1", "-o", dicom});
    const QStringList files = QDir(dicom).entryList({"*.dcm"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // The same QProcess can start again because pdftotext has finished. DICOM writes dates as
    // YYYYMMDD, and dcmdump puts the value in brackets.
    reader.start("dcmdump", {"+P", "PatientBirthDate", QDir(dicom).filePath(files.first())});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_TRUE(reader.readAllStandardOutput().contains("[20120315]"));
}

INSTANTIATE_TEST_SUITE_P(Zones, DateOfBirthAcrossTimeZones,
                         ::testing::Values(DateOfBirthCase{"Auckland", "Pacific/Auckland", ""},
                                           DateOfBirthCase{"NewYork", "America/New_York", ""},
                                           DateOfBirthCase{"Utc", "UTC", ""},
                                           DateOfBirthCase{"AucklandOldMidnight", "Pacific/Auckland", "00:00:00"},
                                           DateOfBirthCase{"AucklandOldAfternoon", "Pacific/Auckland", "16:53:12"},
                                           DateOfBirthCase{"NewYorkOldEvening", "America/New_York", "23:59:30"},
                                           DateOfBirthCase{"NewYorkOldMidnight", "America/New_York", "00:00:00"}),
                         [](const ::testing::TestParamInfo<DateOfBirthCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace

/*
 * Checks the line of text that PatientSubtitle::of builds from a patient's date of birth and
 * notes, for a current time passed in by the test. One suite fixes that time and varies the
 * patient; the other fixes the date of birth and varies the time zone and the side of midnight.
 * The second suite changes TZ for the whole process, so its fixture sets it before the test body
 * and puts it back afterwards.
 */
#include "Calipra/App/PatientSubtitle.h"
#include "CalipraKit/Records/CalendarDate.h"

#include <gtest/gtest.h>

#include <ctime>

namespace calipra {
namespace {

// Noon keeps clear of the day's edges: in zones from UTC-11 to UTC+12 this moment has the same
// date in UTC as it has locally.
Timestamp localNoon(QDate date)
{
    return Timestamp{static_cast<double>(QDateTime(date, QTime(12, 0)).toSecsSinceEpoch())};
}

struct SubtitleCase {
    const char* description;
    std::optional<Timestamp> dateOfBirth;
    QString notes;
    // No value means that there is no subtitle at all, which is not the same as an empty string.
    std::optional<QString> expected;
};

class PatientSubtitleForms : public testing::TestWithParam<SubtitleCase> { };

// Now is 11 March 2025 in the afternoon, the day before a birthday.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatientSubtitleForms,
    testing::Values(
        SubtitleCase{"NeitherPart", std::nullopt, QString(), std::nullopt},
        SubtitleCase{"NotesOnlyAsStored", std::nullopt, QStringLiteral(" Class II\n"),
                     QStringLiteral("\U0001F4DD  Class II\n")},
        SubtitleCase{"AgeBeforeTheBirthday", localNoon(QDate(2010, 3, 12)), QString(), QStringLiteral("14 yrs")},
        SubtitleCase{"AgeOnTheBirthday", localNoon(QDate(2010, 3, 11)), QString(), QStringLiteral("15 yrs")},
        SubtitleCase{"BornToday", localNoon(QDate(2025, 3, 11)), QString(), QStringLiteral("0 yrs")},
        SubtitleCase{"AgeThenNotes", localNoon(QDate(2010, 3, 12)), QStringLiteral("Class II"),
                     QStringLiteral("14 yrs · \U0001F4DD Class II")}),
    [](const testing::TestParamInfo<SubtitleCase>& testCase) { return std::string(testCase.param.description); });

TEST_P(PatientSubtitleForms, JoinsAgeAndNotes)
{
    Patient patient;
    patient.code = QStringLiteral("CASE-1");
    patient.dateOfBirth = GetParam().dateOfBirth;
    patient.notes = GetParam().notes;
    // For a birth on 12 March 2010 the years differ by 15, but the birthday is still a day away,
    // so the age is 14.
    EXPECT_EQ(PatientSubtitle::of(patient, QDateTime(QDate(2025, 3, 11), QTime(15, 0))), GetParam().expected);
}

struct ZoneCase {
    const char* zone;
    // Kept apart from the date and joined only in the test body, because a QDateTime takes the
    // local zone, which SetUp has switched by then.
    QTime localTimeNow;
    QDate today;
    QString expected;
};

// A date of birth stored as its day reads the same day everywhere, so the age turns on that day's
// local midnight east and west of UTC alike.
class PatientSubtitleInTimeZones : public testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override
    {
        m_zone = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset and for an empty variable, so whether TZ
        // existed is noted separately.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", GetParam().zone);
        // The C library holds on to the zone it has read; tzset makes it read TZ again.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_zone;
    bool m_hadZone = false;
};

INSTANTIATE_TEST_SUITE_P(
    Zones, PatientSubtitleInTimeZones,
    testing::Values(ZoneCase{"Pacific/Auckland", QTime(23, 30), QDate(2025, 3, 14), QStringLiteral("12 yrs")},
                    ZoneCase{"Pacific/Auckland", QTime(0, 30), QDate(2025, 3, 15), QStringLiteral("13 yrs")},
                    ZoneCase{"America/New_York", QTime(23, 30), QDate(2025, 3, 14), QStringLiteral("12 yrs")},
                    ZoneCase{"America/New_York", QTime(0, 30), QDate(2025, 3, 15), QStringLiteral("13 yrs")},
                    ZoneCase{"UTC", QTime(23, 30), QDate(2025, 3, 14), QStringLiteral("12 yrs")},
                    ZoneCase{"UTC", QTime(0, 30), QDate(2025, 3, 15), QStringLiteral("13 yrs")}));

TEST_P(PatientSubtitleInTimeZones, AgeTurnsOnTheBirthdayInEveryZone)
{
    Patient patient;
    // This instant is 13:00 on 15 March in Auckland but 20:00 on 14 March in New York, so an age
    // worked out from its local date would turn a day early there.
    patient.dateOfBirth = CalendarDate::midnightUtc(QDate(2012, 3, 15));
    EXPECT_EQ(PatientSubtitle::of(patient, QDateTime(GetParam().today, GetParam().localTimeNow)), GetParam().expected);
}

} // namespace
} // namespace calipra

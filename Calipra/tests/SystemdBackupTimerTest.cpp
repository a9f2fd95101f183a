#include "Calipra/App/schedule/SystemdBackupTimer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace calipra {
namespace {

// The user's systemd is never asked: systemctl is a recorder, the unit folder a temporary one.
class SystemdBackupTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_units.isValid()); }

    SystemdBackupTimer timerFor(const QString& dataDirectory, const QString& settingsFile)
    {
        return SystemdBackupTimer(m_units.path(), dataDirectory, settingsFile, [this](const QStringList& arguments) {
            m_calls.append(arguments.join(QLatin1Char(' ')));
            return m_answer;
        });
    }

    [[nodiscard]] QString dropIn(const QString& unit) const
    {
        QFile file(QDir(m_units.path()).filePath(unit + ".d/schedule.conf"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
    }

    QTemporaryDir m_units;
    QStringList m_calls;
    QString m_answer;
};

TEST_F(SystemdBackupTimerTest, ADailyTimeIsWrittenAsADropInAndTheTimerEnabledAndRestarted)
{
    SystemdBackupTimer timer = timerFor({}, {});

    timer.runDailyAt(QTime(7, 30));

    // The empty assignment clears the packaged time, which would otherwise run as well.
    EXPECT_EQ(dropIn("calipra-backup.timer"), "[Timer]\nOnCalendar=\nOnCalendar=*-*-* 07:30:00\n");
    EXPECT_EQ(dropIn("calipra-backup.service"), "[Service]\n") << "the user's own library needs no environment";
    EXPECT_EQ(m_calls, (QStringList{"--user daemon-reload", "--user enable --now calipra-backup.timer",
                                    "--user restart calipra-backup.timer"}));
}

// A library folder may hold spaces, quotes, backslashes and '%', which systemd reads as a
// specifier: each must reach calipra-cli as it is.
TEST_F(SystemdBackupTimerTest, AnotherLibraryIsNamedToTheServiceQuotedForSystemd)
{
    SystemdBackupTimer timer = timerFor(R"(/srv/Dr "K" 100%\Calipra)", "/srv/settings.json");

    timer.runOnce();

    EXPECT_EQ(dropIn("calipra-backup.service"), "[Service]\n"
                                                R"(Environment="CALIPRA_DATA_DIR=/srv/Dr \"K\" 100%%\\Calipra")"
                                                "\n"
                                                R"(Environment="CALIPRA_SETTINGS=/srv/settings.json")"
                                                "\n");
    EXPECT_EQ(m_calls, (QStringList{"--user daemon-reload", "--user start --no-block calipra-backup.service"}));
}

// GIVEN a library folder whose name holds a line break WHEN the service is to be told of it THEN
// nothing is written or run: the rest of the name would be read as directives of the unit.
TEST_F(SystemdBackupTimerTest, ALibraryNameWithALineBreakIsRefusedBeforeAnythingIsWritten)
{
    SystemdBackupTimer timer = timerFor("/tmp/x\nExecStart=/bin/sh -c evil", {});

    EXPECT_THROW(timer.runDailyAt(QTime(19, 0)), std::runtime_error);
    EXPECT_THROW(timer.runOnce(), std::runtime_error);

    EXPECT_EQ(dropIn("calipra-backup.service"), "(none)");
    EXPECT_EQ(dropIn("calipra-backup.timer"), "(none)");
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(SystemdBackupTimerTest, StoppingDisablesTheTimerAndAFailureCarriesWhatSystemctlSaid)
{
    SystemdBackupTimer timer = timerFor({}, {});
    timer.stop();
    EXPECT_EQ(m_calls, QStringList{"--user disable --now calipra-backup.timer"});

    m_answer = QStringLiteral("Failed to connect to bus: No medium found");
    try {
        timer.runDailyAt(QTime(19, 0));
        ADD_FAILURE() << "a failed systemctl went unnoticed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to connect to bus: No medium found");
    }
}

} // namespace
} // namespace calipra

#include "Calipra/tests/MemoryKeyring.h"
#include "Calipra/tests/ModelFixture.h"

#include "Calipra/App/schedule/BackupTimer.h"
#include "Calipra/App/schedule/ScheduledBackupStatus.h"

#include <QSignalSpy>

namespace calipra::testing {
namespace {

// A timer that only notes what it was told, as "daily 07:30", "stop" and "once".
class RecordingTimer final : public BackupTimer {
public:
    void runDailyAt(QTime time) override { calls.append("daily " + time.toString("HH:mm")); }
    void stop() override { calls.append("stop"); }
    void runOnce() override { calls.append("once"); }

    QStringList calls;
};

const QDateTime kNow(QDate(2027, 1, 13), QTime(9, 0));

class ScheduleControllerTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_model = startModel();
        schedule().useKeyring(&m_keyring);
        schedule().useTimer(&m_timer);
        schedule().setClock([] { return kNow; });
    }

    [[nodiscard]] ScheduleController& schedule() { return m_model->schedule(); }

    void recordSuccessAt(const QDateTime& when) const
    {
        ScheduledBackupStatus{when, outsideFile("old.clcrypt"), {}, {}, false}.write(dataDirectory());
    }

    MemoryKeyring m_keyring;
    RecordingTimer m_timer;
    std::unique_ptr<AppModel> m_model;
};

// GIVEN the backup settings WHEN each is changed THEN the schedule is stored for the timer's
// command to read, and the user's timer follows only the changes that concern it.
TEST_F(ScheduleControllerTest, ChangesAreStoredAndTheTimerFollowsThem)
{
    m_prompter.setFolderAnswer(outsideFile("USB"));
    schedule().chooseDestination();
    schedule().setEnabled(true);
    schedule().setTime("07:30");
    schedule().setTime("25:99");
    schedule().setKeepWeekly(9);
    schedule().setFrequency("onWindowClose");
    schedule().windowClosing();
    schedule().setEnabled(false);
    schedule().windowClosing();

    EXPECT_EQ(m_timer.calls, (QStringList{"daily 19:00", "daily 07:30", "stop", "once", "stop"}));
    const BackupSchedule stored = Preferences(settingsFile()).backupSchedule();
    EXPECT_EQ(stored, (BackupSchedule{false, outsideFile("USB"), BackupSchedule::Frequency::onWindowClose, QTime(7, 30),
                                      RotationPolicy{7, 9, 12}}));
    EXPECT_EQ(AppModel(dataDirectory(), settingsFile()).schedule().schedule(), stored) << "a new window reads it back";
}

// GIVEN a passphrase typed differently, then the same twice WHEN it is set THEN the keyring holds
// it under the library, and neither the settings file nor the data folder has it anywhere.
TEST_F(ScheduleControllerTest, ThePassphraseGoesIntoTheKeyringAndNowhereElse)
{
    m_prompter.queueNewPassphrase({"one thing", "another"});
    m_prompter.queueNewPassphrase({"Zahnspange 2027", "Zahnspange 2027"});
    EXPECT_FALSE(schedule().passphraseStored());

    schedule().choosePassphrase();

    EXPECT_EQ(m_keyring.passphrases(), (QMap<QString, QString>{{dataDirectory(), "Zahnspange 2027"}}));
    EXPECT_TRUE(schedule().passphraseStored());
    EXPECT_EQ(m_model->alert(), "The passphrase is kept in the keyring.");
    m_prompter.queueNewPassphrase({"Brackets 2028", "Brackets 2028"});
    schedule().choosePassphrase();
    EXPECT_EQ(m_keyring.passphrases(), (QMap<QString, QString>{{dataDirectory(), "Brackets 2028"}}));
    EXPECT_TRUE(m_model->alert().endsWith("Backups made before open with the old one."))
        << "the old one is still needed";
    for (const QString& path : {settingsFile(), ScheduledBackupStatus::path(dataDirectory())}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray stored = file.readAll();
            EXPECT_FALSE(stored.contains("Zahnspange") || stored.contains("Brackets")) << path.toStdString();
        }
    }
}

struct WarningCase {
    std::string description;
    bool enabled;
    BackupSchedule::Frequency frequency;
    // Days before kNow of the last good backup; none when there never was one.
    std::optional<int> lastBackupDaysAgo;
    QString warning;
};

class BackupAgeWarning : public ScheduleControllerTest, public ::testing::WithParamInterface<WarningCase> { };

TEST_P(BackupAgeWarning, ShowsWhenTheLastGoodBackupIsOlderThanTheScheduleAllows)
{
    if (GetParam().lastBackupDaysAgo)
        recordSuccessAt(kNow.addDays(-*GetParam().lastBackupDaysAgo));
    schedule().refreshStatus();
    schedule().setFrequency(GetParam().frequency == BackupSchedule::Frequency::daily ? "daily" : "onWindowClose");
    schedule().setEnabled(GetParam().enabled);

    EXPECT_EQ(schedule().warning(), GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, BackupAgeWarning,
    ::testing::Values(
        WarningCase{"DailyYesterday", true, BackupSchedule::Frequency::daily, 1, ""},
        WarningCase{"DailyOneMissed", true, BackupSchedule::Frequency::daily, 2, ""},
        WarningCase{"DailyThreeDays", true, BackupSchedule::Frequency::daily, 3, "Last backup 3 days ago"},
        WarningCase{"DailyNever", true, BackupSchedule::Frequency::daily, std::nullopt, "No backup made yet"},
        WarningCase{"OffNineDays", false, BackupSchedule::Frequency::daily, 9, ""},
        WarningCase{"OnCloseSixDays", true, BackupSchedule::Frequency::onWindowClose, 6, ""},
        WarningCase{"OnCloseNineDays", true, BackupSchedule::Frequency::onWindowClose, 9, "Last backup 9 days ago"}),
    [](const auto& testCase) { return testCase.param.description; });

// GIVEN a scheduled run that failed while the window was closed WHEN windows start THEN the first
// tells of it with the reason, and the next does not again.
TEST_F(ScheduleControllerTest, AFailedRunIsToldAtTheNextStartOnce)
{
    ScheduledBackupStatus{kNow.addDays(-1), {}, kNow, "The disk is full", false}.write(dataDirectory());

    schedule().reportMissedFailure();

    EXPECT_TRUE(m_model->alert().startsWith("The scheduled backup of ")) << m_model->alert().toStdString();
    EXPECT_TRUE(m_model->alert().endsWith(" failed: The disk is full")) << m_model->alert().toStdString();
    EXPECT_FALSE(ScheduledBackupStatus::read(dataDirectory()).hasUnreportedFailure());
    AppModel next(dataDirectory(), settingsFile());
    next.schedule().reportMissedFailure();
    EXPECT_EQ(next.alert(), "");
}

// GIVEN the warning of a backup nine days old WHEN "Back Up Now" is chosen THEN a backup is made
// into the destination beside the window and the warning goes.
TEST_F(ScheduleControllerTest, BackUpNowMakesTheBackupAndTheWarningGoes)
{
    ASSERT_TRUE(QDir().mkpath(outsideFile("USB")));
    m_prompter.setFolderAnswer(outsideFile("USB"));
    schedule().chooseDestination();
    schedule().setEnabled(true);
    m_keyring.store(dataDirectory(), "Zahnspange 2027");
    recordSuccessAt(kNow.addDays(-9));
    schedule().refreshStatus();
    ASSERT_EQ(schedule().warning(), "Last backup 9 days ago");

    QSignalSpy finished(&schedule(), &ScheduleController::backUpNowFinished);
    schedule().backUpNow();
    EXPECT_TRUE(schedule().backingUp());
    ASSERT_TRUE(finished.wait(60000));

    EXPECT_EQ(finished.first().first().toBool(), true) << m_model->alert().toStdString();
    EXPECT_EQ(schedule().warning(), "");
    EXPECT_FALSE(schedule().backingUp());
    EXPECT_EQ(QDir(outsideFile("USB")).entryList(QDir::Files), QStringList{"Calipra backup 2027-01-13 090000.clcrypt"});
    EXPECT_TRUE(m_model->alert().startsWith("Backed up to ")) << m_model->alert().toStdString();
}

} // namespace
} // namespace calipra::testing

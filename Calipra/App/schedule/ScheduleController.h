#pragma once

#include "Calipra/App/schedule/BackupSchedule.h"
#include "Calipra/App/schedule/ScheduledBackupStatus.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace calipra {

class BackupTimer;
class LibrarySession;
class PassphraseKeyring;
class SettingsController;

// Scheduled backups as the window sets them up and watches them: the destination, how often, how
// many to keep and the passphrase in the keyring; the user's timer follows each change. Tells at
// start of a scheduled run that failed unseen, warns while the last good backup is older than the
// schedule allows, and backs up at once on request. Without a keyring or timer (tests, a library
// on view only) the operations that need one report that they cannot.
class ScheduleController : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY scheduleChanged)
    Q_PROPERTY(QString destination READ destination NOTIFY scheduleChanged)
    // "daily" or "onWindowClose".
    Q_PROPERTY(QString frequency READ frequency WRITE setFrequency NOTIFY scheduleChanged)
    // The time of day of a daily backup, "HH:mm"; another text is ignored.
    Q_PROPERTY(QString time READ time WRITE setTime NOTIFY scheduleChanged)
    Q_PROPERTY(int keepDaily READ keepDaily WRITE setKeepDaily NOTIFY scheduleChanged)
    Q_PROPERTY(int keepWeekly READ keepWeekly WRITE setKeepWeekly NOTIFY scheduleChanged)
    Q_PROPERTY(int keepMonthly READ keepMonthly WRITE setKeepMonthly NOTIFY scheduleChanged)
    Q_PROPERTY(bool passphraseStored READ passphraseStored NOTIFY passphraseStoredChanged)
    // When the last good backup was made, for the settings; says so when there was none.
    Q_PROPERTY(QString lastBackupText READ lastBackupText NOTIFY statusChanged)
    // "Last backup 9 days ago" while the schedule is on and the last good backup is older than it
    // allows; empty otherwise.
    Q_PROPERTY(QString warning READ warning NOTIFY statusChanged)
    Q_PROPERTY(bool backingUp READ backingUp NOTIFY backingUpChanged)

public:
    ScheduleController(LibrarySession& session, SettingsController& settings, QObject* parent = nullptr);

    // The keyring and timer this window works with; none by default, so a model never reaches the
    // user's own unless its owner hands them in.
    void useKeyring(PassphraseKeyring* keyring);
    void useTimer(BackupTimer* timer);
    // What "now" is, for the warning and for the name of a backup made now.
    void setClock(std::function<QDateTime()> now);
    // The preferences file a backup made here holds beside the library.
    void setSettingsFile(const QString& settingsFile) { m_settingsFile = settingsFile; }

    [[nodiscard]] const BackupSchedule& schedule() const { return m_schedule; }
    [[nodiscard]] bool enabled() const { return m_schedule.enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] const QString& destination() const { return m_schedule.destination; }
    [[nodiscard]] QString frequency() const;
    void setFrequency(const QString& frequency);
    [[nodiscard]] QString time() const;
    void setTime(const QString& time);
    [[nodiscard]] int keepDaily() const { return m_schedule.keep.daily; }
    void setKeepDaily(int count);
    [[nodiscard]] int keepWeekly() const { return m_schedule.keep.weekly; }
    void setKeepWeekly(int count);
    [[nodiscard]] int keepMonthly() const { return m_schedule.keep.monthly; }
    void setKeepMonthly(int count);
    [[nodiscard]] bool passphraseStored() const { return m_passphraseStored; }
    [[nodiscard]] QString lastBackupText() const;
    [[nodiscard]] QString warning() const;
    [[nodiscard]] bool backingUp() const { return m_backingUp; }

    // Asks for the destination folder.
    Q_INVOKABLE void chooseDestination();
    // Asks for the passphrase, typed twice, and keeps it in the keyring.
    Q_INVOKABLE void choosePassphrase();
    // The scheduled backup, now, beside the window.
    Q_INVOKABLE void backUpNow();

    // At the window's start: tells of a scheduled run that failed since it was last told, once.
    void reportMissedFailure();
    // The window is closing: a schedule that backs up then has the timer's service run it, which
    // goes on after the window is gone.
    void windowClosing();
    // Reads the record of the scheduled runs again.
    void refreshStatus();
    // Reads it again every interval, so that a run of the timer while the window is open, and the
    // passing of time, show in the warning.
    void followStatus(std::chrono::milliseconds interval);

Q_SIGNALS:
    void scheduleChanged();
    void passphraseStoredChanged();
    void statusChanged();
    void backingUpChanged();
    void backUpNowFinished(bool saved);

private:
    // Stores the schedule, tells of it and has the timer follow it.
    void change(const BackupSchedule& schedule);
    void applyTimer();
    void refreshPassphraseStored();
    void setBackingUp(bool backingUp);
    [[nodiscard]] QString libraryName() const;

    LibrarySession& m_session;
    SettingsController& m_settings;
    PassphraseKeyring* m_keyring = nullptr;
    BackupTimer* m_timer = nullptr;
    std::function<QDateTime()> m_now;
    BackupSchedule m_schedule;
    ScheduledBackupStatus m_status;
    bool m_passphraseStored = false;
    bool m_backingUp = false;
    QTimer m_statusWatch;
    QString m_settingsFile;
};

} // namespace calipra

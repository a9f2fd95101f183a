/*
 * Keeps the backup schedule in memory in step with the stored preferences, the user's timer and
 * the record of past runs in the data folder. The setters and the folder dialog edit a copy of the
 * schedule and hand it to change(), which stores it, signals and then has the timer follow. The
 * record is also written by runs outside this object, so it is read again before a missed failure
 * is told, after a backup made here and on each tick of the watch. Keyring and timer are borrowed
 * pointers that may be null, and each use checks for that.
 */
#include "Calipra/App/schedule/ScheduleController.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/NewPassphrase.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/schedule/BackupTimer.h"
#include "Calipra/App/schedule/KeyringError.h"
#include "Calipra/App/schedule/PassphraseKeyring.h"
#include "Calipra/App/schedule/ScheduledBackupRun.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"

#include <QLocale>

#include <algorithm>

namespace calipra {
namespace {

// The two frequency texts are shared by the getter and the setter, so what QML reads from the
// property can be written back unchanged.
const QString kDaily = QStringLiteral("daily");
const QString kOnWindowClose = QStringLiteral("onWindowClose");
const QString kTimeFormat = QStringLiteral("HH:mm");

// More than a few years of months is a slip of the finger.
int keptCount(int count)
{
    // Out of range counts are pulled to the nearest bound instead of being refused: -3 becomes 0
    // and 5000 becomes 1000.
    return std::clamp(count, 0, 1000);
}

} // namespace

// The stored schedule is loaded but not sent to a timer, and the passphrase counts as not stored
// until useKeyring() asks. The watch stays idle until followStatus() starts it.
ScheduleController::ScheduleController(LibrarySession& session, SettingsController& settings, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_schedule(settings.preferences().backupSchedule())
    , m_status(ScheduledBackupStatus::read(session.dataDirectory()))
{
    connect(&m_statusWatch, &QTimer::timeout, this, [this] {
        refreshStatus();
        // The age of the last backup grows with the clock alone.
        Q_EMIT statusChanged();
    });
}

void ScheduleController::followStatus(std::chrono::milliseconds interval)
{
    // Starting a running QTimer restarts it, so a second call replaces the interval.
    m_statusWatch.start(interval);
}

void ScheduleController::useKeyring(PassphraseKeyring* keyring)
{
    // The keyring is not owned. It must outlive this object and a backup still running, because
    // the background job works through the same pointer.
    m_keyring = keyring;
    refreshPassphraseStored();
}

void ScheduleController::useTimer(BackupTimer* timer)
{
    // Handing in a timer does not apply the schedule to it; the next change of the switch,
    // frequency or time does.
    m_timer = timer;
}

void ScheduleController::setClock(std::function<QDateTime()> now)
{
    // The clock is called without a check, so it must not be empty. The signal follows because
    // warning() measures the age against it.
    m_now = std::move(now);
    Q_EMIT statusChanged();
}

void ScheduleController::setEnabled(bool enabled)
{
    BackupSchedule changed = m_schedule;
    changed.enabled = enabled;
    change(changed);
}

QString ScheduleController::frequency() const
{
    return m_schedule.frequency == BackupSchedule::Frequency::onWindowClose ? kOnWindowClose : kDaily;
}

void ScheduleController::setFrequency(const QString& frequency)
{
    // With other texts turned away here, the choice below can take anything that is not daily as
    // onWindowClose.
    if (frequency != kDaily && frequency != kOnWindowClose)
        return;
    BackupSchedule changed = m_schedule;
    changed.frequency
        = frequency == kDaily ? BackupSchedule::Frequency::daily : BackupSchedule::Frequency::onWindowClose;
    change(changed);
}

QString ScheduleController::time() const
{
    return m_schedule.time.toString(kTimeFormat);
}

void ScheduleController::setTime(const QString& time)
{
    // Surrounding spaces are dropped before parsing. A text such as "25:00" gives an invalid time
    // and leaves the schedule as it was.
    const QTime parsed = QTime::fromString(time.trimmed(), kTimeFormat);
    if (!parsed.isValid())
        return;
    BackupSchedule changed = m_schedule;
    changed.time = parsed;
    change(changed);
}

void ScheduleController::setKeepDaily(int count)
{
    BackupSchedule changed = m_schedule;
    changed.keep.daily = keptCount(count);
    change(changed);
}

void ScheduleController::setKeepWeekly(int count)
{
    BackupSchedule changed = m_schedule;
    changed.keep.weekly = keptCount(count);
    change(changed);
}

void ScheduleController::setKeepMonthly(int count)
{
    BackupSchedule changed = m_schedule;
    changed.keep.monthly = keptCount(count);
    change(changed);
}

QString ScheduleController::lastBackupText() const
{
    QString text
        = m_status.lastSuccessAt.isValid()
              ? tr("Last backup: %1").arg(QLocale().toString(m_status.lastSuccessAt.toLocalTime(), QLocale::ShortFormat))
              : tr("No scheduled backup has been made yet.");
    // A successful run replaces the whole record, failure included, so this line shows only while
    // no run has succeeded since the failure.
    if (m_status.lastFailureAt.isValid())
        text += QLatin1Char('\n') + tr("The last run failed: %1").arg(m_status.lastFailure);
    return text;
}

QString ScheduleController::warning() const
{
    if (!m_schedule.enabled)
        return {};
    if (!m_status.lastSuccessAt.isValid())
        return tr("No backup made yet");
    const QDateTime now = m_now();
    // The age is negative when the last backup lies ahead of the clock, which gives no warning.
    // For a daily schedule the limit is 48 hours, or 172800 seconds: exactly that age is still
    // quiet, one second more warns.
    const qint64 age = m_status.lastSuccessAt.secsTo(now);
    if (age <= std::chrono::duration_cast<std::chrono::seconds>(m_schedule.allowedAge()).count())
        return {};
    // Counts changes of the local date, not spans of 24 hours: from Monday 23:00 to Thursday 00:30
    // is 49.5 hours but gives 3 days.
    const int days = static_cast<int>(m_status.lastSuccessAt.toLocalTime().date().daysTo(now.toLocalTime().date()));
    return tr("Last backup %n day(s) ago", nullptr, days);
}

void ScheduleController::chooseDestination()
{
    // Asked before the dialog opens, so that nobody picks a folder that would then be refused;
    // change() asks again once the answer is in.
    if (!m_session.prompter() || m_session.refuseChange())
        return;
    m_session.prompter()->folder(FileWork::backups, tr("Folder for scheduled backups"), tr("Choose"), this,
                                 [this](std::optional<QString> folder) {
                                     if (!folder)
                                         return;
                                     // The copy is taken when the answer arrives, so changes made
                                     // while the dialog was open are kept.
                                     BackupSchedule changed = m_schedule;
                                     changed.destination = *folder;
                                     change(changed);
                                 });
}

void ScheduleController::choosePassphrase()
{
    if (!m_session.prompter() || m_session.refuseChange())
        return;
    askNewPassphrase(
        *m_session.prompter(), tr("Passphrase for scheduled backups"),
        tr("Scheduled backups are encrypted with this passphrase, which the desktop keyring keeps. You'll "
           "need it to restore — it cannot be recovered."),
        this, [this](std::optional<QString> passphrase) {
            if (!passphrase)
                return;
            if (!m_keyring) {
                m_session.report(Outcome::failed(tr("No keyring is available to keep the passphrase.")));
                return;
            }
            // Still the state from before the store; it decides whether the message must speak of
            // older backups.
            const bool replacing = m_passphraseStored;
            try {
                m_keyring->store(libraryName(), *passphrase);
                // A backup keeps the passphrase it was made with: the user must keep the old one too.
                m_session.report(Outcome::done(replacing ? tr("The new passphrase is kept in the keyring. Backups made "
                                                              "before open with the old one.")
                                                         : tr("The passphrase is kept in the keyring.")));
            } catch (const KeyringError& error) {
                m_session.report(
                    Outcome::failed(tr("The keyring can't keep the passphrase (%1).").arg(error.detail())));
            }
            // Runs after a failed store too: the keyring is asked what it holds rather than the
            // outcome being assumed.
            refreshPassphraseStored();
        });
}

void ScheduleController::backUpNow()
{
    if (m_backingUp)
        return;
    // The finished signal is sent even though no run starts, so whoever waits for it gets an
    // answer.
    if (!m_keyring) {
        m_session.report(Outcome::failed(tr("No keyring is available to give the passphrase.")));
        Q_EMIT backUpNowFinished(false);
        return;
    }
    setBackingUp(true);
    // Folders, schedule and time are copied into the job at this moment, so edits made during the
    // backup affect later runs only. The keyring alone is shared, by pointer.
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [folders = LibraryFolders{m_session.dataDirectory(), m_session.photoDirectory(), m_settingsFile},
         schedule = m_schedule, keyring = m_keyring,
         now = m_now()] { return ScheduledBackupRun::runAndRecord(folders, schedule, *keyring, now); },
        [this](const ScheduledBackupOutcome& outcome) {
            // Cleared before the finished signal, so that a listener may start another backup from
            // it. The refresh then picks up the record the run has just written.
            setBackingUp(false);
            refreshStatus();
            if (outcome.succeeded())
                m_session.report(Outcome::done(tr("Backed up to %1.").arg(outcome.file)));
            else
                m_session.report(Outcome::failed(outcome.failure));
            Q_EMIT backUpNowFinished(outcome.succeeded());
        });
}

void ScheduleController::reportMissedFailure()
{
    // The run may have failed after the constructor read the record, so it is read afresh. A
    // library open read only keeps its failure untold, for a later start that can note it as told.
    refreshStatus();
    if (!m_status.hasUnreportedFailure() || m_session.readOnly())
        return;
    m_session.report(
        Outcome::failed(tr("The scheduled backup of %1 failed: %2")
                            .arg(QLocale().toString(m_status.lastFailureAt.toLocalTime(), QLocale::ShortFormat),
                                 m_status.lastFailure)));
    m_status.failureReported = true;
    try {
        m_status.write(m_session.dataDirectory());
    } catch (const std::exception&) {
        // Told again at the next start: better twice than never.
    }
}

void ScheduleController::windowClosing()
{
    // A daily schedule needs nothing here, since its timer runs without the window.
    if (!m_timer || !m_schedule.enabled || m_schedule.frequency != BackupSchedule::Frequency::onWindowClose)
        return;
    try {
        m_timer->runOnce();
    } catch (const std::exception& error) {
        // Nobody is left to tell: the next start tells from the record.
        ScheduledBackupStatus status = ScheduledBackupStatus::read(m_session.dataDirectory());
        // Only the failure fields change, so the last good backup stays on record. Clearing the
        // reported mark makes reportMissedFailure() tell of this at the next start.
        status.lastFailureAt = m_now();
        status.lastFailure = tr("The backup could not be started: %1").arg(QString::fromLocal8Bit(error.what()));
        status.failureReported = false;
        try {
            status.write(m_session.dataDirectory());
        } catch (const std::exception&) {
            // A data folder that cannot be written shows its own failure at the next start.
        }
    }
}

void ScheduleController::refreshStatus()
{
    const ScheduledBackupStatus status = ScheduledBackupStatus::read(m_session.dataDirectory());
    // An unchanged record sends no signal from here.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void ScheduleController::change(const BackupSchedule& schedule)
{
    // An equal schedule ends here before the session is asked, so setting a value again has no
    // effect at all.
    if (schedule == m_schedule || m_session.refuseChange())
        return;
    // Must be worked out before m_schedule is overwritten. The destination and the counts to keep
    // do not concern the timer, so changing them leaves it alone.
    const bool timerChanges = schedule.enabled != m_schedule.enabled || schedule.frequency != m_schedule.frequency
                              || schedule.time != m_schedule.time;
    m_schedule = schedule;
    m_settings.preferences().storeBackupSchedule(m_schedule);
    Q_EMIT scheduleChanged();
    // The warning depends on the switch and on the frequency: going from onWindowClose to daily
    // shortens the allowed age from 168 hours to 48.
    Q_EMIT statusChanged();
    if (timerChanges)
        applyTimer();
}

void ScheduleController::applyTimer()
{
    if (!m_timer)
        return;
    try {
        // A schedule for the window's closing stops the daily timer as well, because
        // windowClosing() starts that run itself. When the timer throws, the schedule stays stored
        // as chosen and the failure is only reported.
        if (m_schedule.enabled && m_schedule.frequency == BackupSchedule::Frequency::daily)
            m_timer->runDailyAt(m_schedule.time);
        else
            m_timer->stop();
    } catch (const std::exception& error) {
        m_session.report(
            Outcome::failed(tr("The backup timer could not be changed: %1").arg(QString::fromLocal8Bit(error.what()))));
    }
}

void ScheduleController::refreshPassphraseStored()
{
    bool stored = false;
    try {
        // Without a keyring the test stops at the null pointer and the answer is no.
        stored = m_keyring && m_keyring->contains(libraryName());
    } catch (const KeyringError&) {
        // Shown as not stored: a backup would not find it either.
    }
    if (stored == m_passphraseStored)
        return;
    m_passphraseStored = stored;
    Q_EMIT passphraseStoredChanged();
}

void ScheduleController::setBackingUp(bool backingUp)
{
    if (m_backingUp == backingUp)
        return;
    m_backingUp = backingUp;
    Q_EMIT backingUpChanged();
}

QString ScheduleController::libraryName() const
{
    // The backup run derives the name by the same function from the same folder, so it finds what
    // was stored here.
    return PassphraseKeyring::libraryName(m_session.dataDirectory());
}

} // namespace calipra

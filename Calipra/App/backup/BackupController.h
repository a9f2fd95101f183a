#pragma once

#include "Calipra/App/WorkProgress.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

namespace calipra {

class ClinicsController;
class ImagesController;
class LibrarySession;
class PatientsController;
class PreparedRestore;

// An encrypted backup of the whole library, and replacing the library by such a backup. Each asks
// its questions through the prompter, does its work on a worker thread with backingUp or restoring
// set and backupProgress following, reports through the session's alert and ends with its finished
// signal. Ignored while either runs. A backup's new passphrase is typed twice; a restore over a library
// with patients asks first, naming both sides, and keeps the library it replaces as a backup file
// under the same passphrase beside the data folder.
class BackupController : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool backingUp READ backingUp NOTIFY backingUpChanged)
    Q_PROPERTY(bool restoring READ restoring NOTIFY restoringChanged)
    Q_PROPERTY(QVariant backupProgress READ qmlBackupProgress NOTIFY backupProgressChanged)

public:
    BackupController(LibrarySession& session, ClinicsController& clinics, PatientsController& patients,
                     ImagesController& images, QObject* parent = nullptr);

    [[nodiscard]] bool backingUp() const { return m_backingUp; }
    [[nodiscard]] bool restoring() const { return m_restoring; }
    // Thousandths of the running backup or restore done; none when neither runs.
    [[nodiscard]] const std::optional<WorkProgress>& backupProgress() const { return m_backupProgress; }

    Q_INVOKABLE void exportEncryptedBackup();
    Q_INVOKABLE void restoreEncryptedBackup();
    // The same for a backup the user opened already (from the file manager): asks the passphrase.
    void restoreEncryptedBackupFrom(const QString& backupFile);
    // Asks for a backup and its passphrase and checks it whole, without touching the library; the
    // outcome says what it holds, or why it failed.
    Q_INVOKABLE void verifyBackup();
    // The preferences file that backups hold beside the library.
    void setSettingsFile(const QString& settingsFile) { m_settingsFile = settingsFile; }

Q_SIGNALS:
    void backingUpChanged();
    void restoringChanged();
    void backupProgressChanged();
    // True when the backup was written or the library replaced, false when a question was
    // cancelled or the work failed.
    void encryptedBackupFinished(bool saved);
    void backupRestoreFinished(bool restored);
    // True when the backup passed its check, false when a question was cancelled or it failed.
    void backupVerifyFinished(bool intact);

private:
    void askDestination(const QString& passphrase);
    void startBackup(const QString& destination, const QString& passphrase);
    void startRestore(const QString& backupFile, const QString& passphrase);
    void startVerify(const QString& backupFile, const QString& passphrase);
    // A staged restore back on this thread, or why it could not be prepared.
    struct Prepared {
        std::shared_ptr<PreparedRestore> restore;
        QString failure;
    };
    void confirmRestore(const Prepared& prepared, const QString& backupFile, const QString& passphrase);
    // Puts the prepared restore in place, first keeping the live library in `keptFile` when given.
    void commitRestore(std::shared_ptr<PreparedRestore> prepared, const std::optional<QString>& keptFile,
                       const QString& passphrase);
    // Drops a restore the user declined, with its staged files, and ends it.
    void dropRestore(std::shared_ptr<PreparedRestore> prepared);
    // A restore's end on the worker: the report of a restore that went through, or why it failed.
    struct RestoreOutcome {
        std::optional<RestoreReport> report;
        QString failure;
        // Photos the replaced library's database named that it no longer had, so not kept either.
        QStringList leftOutOfKept;
    };
    // On the worker: keeps the live library in `keptFile` when given, then puts the restore in place.
    [[nodiscard]] static RestoreOutcome keepAndCommit(PreparedRestore& prepared, const std::optional<QString>& keptFile,
                                                      const QString& passphrase, const QString& databasePath,
                                                      const BackupProgress& progress);
    void finishRestore(const RestoreOutcome& outcome, const QString& databasePath,
                       const std::optional<QString>& keptFile);
    void endRestore(bool restored);
    void setBackingUp(bool backingUp);
    void setRestoring(bool restoring);
    // Hands the worker's progress to this thread, once for every thousandth.
    [[nodiscard]] BackupProgress backupProgressReporter();
    void setBackupProgress(const std::optional<WorkProgress>& progress);
    [[nodiscard]] QVariant qmlBackupProgress() const;

    LibrarySession& m_session;
    ClinicsController& m_clinics;
    PatientsController& m_patients;
    ImagesController& m_images;
    bool m_backingUp = false;
    bool m_restoring = false;
    bool m_verifying = false;
    QString m_settingsFile;
    std::optional<WorkProgress> m_backupProgress;
};

} // namespace calipra

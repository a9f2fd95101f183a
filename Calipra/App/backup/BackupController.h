#pragma once

#include "Calipra/App/WorkProgress.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace calipra {

class ClinicsController;
class ImagesController;
class LibrarySession;
class PatientsController;

// An encrypted backup of the whole library, and replacing the library by such a backup. Each asks
// its questions through the prompter, does its work on a worker thread with backingUp or restoring
// set and backupProgress following, reports through the session's alert and ends with its finished
// signal. Ignored while either runs.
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

Q_SIGNALS:
    void backingUpChanged();
    void restoringChanged();
    void backupProgressChanged();
    // True when the backup was written or the library replaced, false when a question was
    // cancelled or the work failed.
    void encryptedBackupFinished(bool saved);
    void backupRestoreFinished(bool restored);

private:
    void startBackup(const QString& destination, const QString& passphrase);
    void startRestore(const QString& backupFile, const QString& passphrase);
    // A restore's end on the worker: the report of a restore that went through, or why it failed.
    struct RestoreOutcome {
        std::optional<RestoreReport> report;
        QString failure;
    };
    void finishRestore(const RestoreOutcome& outcome, const QString& databasePath);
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
    std::optional<WorkProgress> m_backupProgress;
};

} // namespace calipra

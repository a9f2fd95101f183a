#pragma once

#include "Calipra/App/schedule/BackupTimer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace calipra {

// The package's user units calipra-backup.timer and calipra-backup.service, steered with
// `systemctl --user`: drop-ins in the user's systemd folder set the time of day and, for a library
// or settings file other than the user's own, the environment that names them to calipra-cli.
class SystemdBackupTimer : public BackupTimer {
public:
    // Runs `systemctl ARGUMENTS`; returns the empty text when it succeeded, else what it said.
    using Systemctl = std::function<QString(const QStringList& arguments)>;

    // `unitFolder` is the user's systemd unit folder (~/.config/systemd/user); `dataDirectory` and
    // `settingsFile` are passed on when not empty.
    SystemdBackupTimer(QString unitFolder, QString dataDirectory, QString settingsFile, Systemctl systemctl);

    // The real systemctl of the user's session, in the user's unit folder.
    [[nodiscard]] static SystemdBackupTimer forUser(const QString& dataDirectory, const QString& settingsFile);

    void runDailyAt(QTime time) override;
    void stop() override;
    void runOnce() override;

private:
    void writeServiceEnvironment() const;
    void run(const QStringList& arguments) const;

    QString m_unitFolder;
    QString m_dataDirectory;
    QString m_settingsFile;
    Systemctl m_systemctl;
};

} // namespace calipra

#include "commands/BackupCommands.h"

#include "Calipra/App/BackupMessages.h"
#include "CliOutput.h"
#include "ModelSession.h"
#include "ProgressReport.h"

#include "Calipra/App/Preferences.h"
#include "Calipra/App/SettingsFile.h"
#include "Calipra/App/schedule/ScheduledBackupRun.h"
#include "Calipra/App/schedule/SecretServiceKeyring.h"

#include <QEventLoop>
#include <QFile>

#include <cstdio>
#include <optional>

#include <termios.h>
#include <unistd.h>

using namespace calipra;

namespace {

struct BackupArguments {
    QString backupFile;
    std::optional<QString> passphraseFile;
};

// The backup file and the passphrase file, in either order. Anything else that looks like an option
// is refused, so that a passphrase typed as an argument is never taken for a file name.
std::optional<BackupArguments> parseArguments(const QStringList& arguments)
{
    BackupArguments parsed;
    std::optional<QString> backupFile;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument == QLatin1String("--passphrase-file")) {
            if (parsed.passphraseFile || index + 1 == arguments.size())
                return std::nullopt;
            parsed.passphraseFile = arguments[++index];
        } else if (backupFile || argument.startsWith(QLatin1String("--")) || argument.isEmpty()) {
            return std::nullopt;
        } else {
            backupFile = argument;
        }
    }
    if (!backupFile)
        return std::nullopt;
    parsed.backupFile = *backupFile;
    return parsed;
}

// Typing the passphrase at a terminal: it is asked for on stderr and not echoed.
class HiddenTerminalInput {
public:
    HiddenTerminalInput()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios hidden = m_saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSANOW, &hidden) == 0;
        if (m_active)
            std::fputs("Passphrase: ", stderr);
    }
    HiddenTerminalInput(const HiddenTerminalInput&) = delete;
    HiddenTerminalInput& operator=(const HiddenTerminalInput&) = delete;
    ~HiddenTerminalInput()
    {
        if (!m_active)
            return;
        tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
        std::fputs("\n", stderr);
    }

private:
    termios m_saved{};
    bool m_active = false;
};

std::optional<QByteArray> readFirstLine(const std::optional<QString>& passphraseFile)
{
    QFile source;
    if (passphraseFile) {
        source.setFileName(*passphraseFile);
        if (!source.open(QIODevice::ReadOnly)) {
            failure(QStringLiteral("cannot read the passphrase file '%1'").arg(*passphraseFile));
            return std::nullopt;
        }
        return source.readLine();
    }
    const HiddenTerminalInput hidden;
    if (!source.open(stdin, QIODevice::ReadOnly)) {
        failure(QStringLiteral("cannot read the passphrase from standard input"));
        return std::nullopt;
    }
    return source.readLine();
}

// The first line of the passphrase file, or of standard input, without its line break. Passphrases
// never come from the command line itself, where other users of the machine could read them.
std::optional<QString> readPassphrase(const std::optional<QString>& passphraseFile)
{
    std::optional<QByteArray> line = readFirstLine(passphraseFile);
    if (!line)
        return std::nullopt;
    if (line->endsWith('\n'))
        line->chop(1);
    if (line->endsWith('\r'))
        line->chop(1);
    if (line->isEmpty()) {
        failure(QStringLiteral("the passphrase is empty"));
        return std::nullopt;
    }
    // The key comes from the passphrase's UTF-8 bytes: other bytes would be changed on the way.
    const QString passphrase = QString::fromUtf8(*line);
    if (passphrase.toUtf8() != *line) {
        failure(QStringLiteral("the passphrase is not UTF-8 text"));
        return std::nullopt;
    }
    return passphrase;
}

// Runs the operation to its end, which may come from the event loop, with its progress shown as
// `running`; true when it went through.
bool runToEnd(BackupController& backup, const char* running, void (BackupController::*operation)(),
              void (BackupController::*finished)(bool))
{
    std::optional<bool> outcome;
    QEventLoop loop;
    QObject::connect(&backup, finished, &loop, [&](bool succeeded) {
        outcome = succeeded;
        loop.quit();
    });
    (backup.*operation)();
    showProgressUntilDone(backup, QString::fromUtf8(running), &BackupController::backupProgress,
                          &BackupController::backupProgressChanged, ProgressReport::Counting::percent);
    if (!outcome)
        loop.exec();
    return outcome.value_or(false);
}

// Success is reported by the exit code, and by the model's message on stderr when `tellsSuccess`
// (a restore names the links it left alone); a failure by the model's message. The progress of the
// work, which may take minutes, goes to stderr as `running`.
int runOnModel(const QStringList& arguments, const char* command, const char* running, ModelSession::Use use,
               void (ScriptedPrompter::*answerFile)(std::optional<QString>), void (BackupController::*operation)(),
               void (BackupController::*finished)(bool), bool tellsSuccess)
{
    const std::optional<BackupArguments> parsed = parseArguments(arguments);
    if (!parsed)
        return usageError(command);
    const std::optional<QString> passphrase = readPassphrase(parsed->passphraseFile);
    if (!passphrase)
        return ExitFailure;
    ModelSession session(use);
    session.prompter().setPassphraseAnswer(*passphrase);
    // A script that restores means it: the restore goes ahead, keeping the library it replaces.
    session.prompter().setConfirmAnswer(true);
    (session.prompter().*answerFile)(parsed->backupFile);
    const bool ran = runToEnd(session.model().backup(), running, operation, finished);
    const Outcome& outcome = session.model().session().lastOutcome();
    if (ran) {
        if (tellsSuccess)
            std::fprintf(stderr, "%s\n", qPrintable(outcome.message()));
        return ExitOk;
    }
    // A question left unanswered ends the run before it has an outcome of its own.
    return outcome.succeeded() ? failure(QStringLiteral("%1 did not run").arg(command)) : ModelSession::finish(outcome);
}

// The backup the schedule in the settings asks for, with the passphrase from the keyring: what the
// user's timer runs. Its outcome is recorded for the window, which tells of a failure at its next start.
int runScheduledBackup()
{
    const QString settingsFile = qEnvironmentVariable("CALIPRA_SETTINGS");
    const calipra::BackupSchedule schedule = calipra::Preferences(settingsFile).backupSchedule();
    calipra::SecretServiceKeyring keyring;
    calipra::LibraryFolders folders = calipra::LibraryFolders::inDataFolder(ModelSession::dataDirectory());
    folders.settingsFile = calipra::SettingsFile::open(settingsFile)->fileName();
    const calipra::ScheduledBackupOutcome outcome
        = calipra::ScheduledBackupRun::runAndRecord(folders, schedule, keyring, QDateTime::currentDateTime());
    if (!outcome.succeeded())
        return failure(outcome.failure);
    std::printf("%s\n", qPrintable(outcome.file));
    for (const QString& removed : outcome.removed)
        std::printf("removed %s\n", qPrintable(removed));
    return ExitOk;
}

} // namespace

int runBackup(const QStringList& arguments)
{
    if (arguments == QStringList{QStringLiteral("--scheduled")})
        return runScheduledBackup();
    return runOnModel(arguments, "backup", "Saving backup…", ModelSession::Use::read,
                      &ScriptedPrompter::setSaveFileAnswer, &BackupController::exportEncryptedBackup,
                      &BackupController::encryptedBackupFinished, false);
}

int runRestore(const QStringList& arguments)
{
    return runOnModel(arguments, "restore", "Restoring backup…", ModelSession::Use::change,
                      &ScriptedPrompter::setOpenFileAnswer, &BackupController::restoreEncryptedBackup,
                      &BackupController::backupRestoreFinished, true);
}

int runVerify(const QStringList& arguments)
{
    const std::optional<BackupArguments> parsed = parseArguments(arguments);
    if (!parsed)
        return usageError("verify");
    const std::optional<QString> passphrase = readPassphrase(parsed->passphraseFile);
    if (!passphrase)
        return ExitFailure;
    try {
        const BackupVerification::Report report = BackupVerification::verify(parsed->backupFile, *passphrase);
        std::printf("format version: %d\n", report.formatVersion);
        if (report.createdAt)
            std::printf("created: %s\n", qPrintable(report.createdAt->toUTC().toString(Qt::ISODate)));
        std::printf("patients: %d\nphotos: %d\nlogos: %d\n", report.patients, report.photos, report.logos);
        std::printf("manifest: %s\n", report.checkedAgainstManifest ? "every member matches" : "none");
        std::fprintf(stderr, "%s\n", qPrintable(BackupMessages::verified(report)));
        return ExitOk;
    } catch (const std::exception& error) {
        return failure(BackupMessages::verifyFailure(error));
    }
}

#include "Calipra/App/schedule/SystemdBackupTimer.h"

#include "CalipraKit/Files/FileAccess.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace calipra {
namespace {

const QString kTimer = QStringLiteral("calipra-backup.timer");
const QString kService = QStringLiteral("calipra-backup.service");
const QString kDropIn = QStringLiteral("schedule.conf");

// One Environment= assignment, quoted for systemd: a path may hold spaces, quotes, backslashes and
// the '%' that systemd would read as a specifier.
QString environmentLine(const QString& name, const QString& value)
{
    // A line break would end the assignment and let the rest of the name be read as directives of
    // the unit (another ExecStart=): such a name is refused, as is every other control character.
    if (std::any_of(value.cbegin(), value.cend(),
                    [](QChar character) { return character.category() == QChar::Other_Control; }))
        throw std::runtime_error(QStringLiteral("%1 holds a control character: %2")
                                     .arg(name, QString(value).replace(QLatin1Char('\n'), QStringLiteral("\\n")))
                                     .toStdString());
    QString quoted = name + QLatin1Char('=') + value;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("Environment=\"%1\"\n").arg(quoted);
}

QString runSystemctl(const QStringList& arguments)
{
    QProcess systemctl;
    systemctl.setProcessChannelMode(QProcess::MergedChannels);
    systemctl.start(QStringLiteral("systemctl"), arguments);
    if (!systemctl.waitForFinished(30000))
        return systemctl.errorString();
    if (systemctl.exitStatus() == QProcess::NormalExit && systemctl.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(systemctl.readAll()).trimmed();
    return said.isEmpty() ? QStringLiteral("systemctl failed") : said;
}

void writeDropIn(const QString& unitFolder, const QString& unit, const QString& contents)
{
    const QString folder = QDir(unitFolder).filePath(unit + QStringLiteral(".d"));
    FileAccess::createPrivateFolder(folder);
    FileAccess::writeAtomically(QDir(folder).filePath(kDropIn), contents.toUtf8());
}

} // namespace

SystemdBackupTimer::SystemdBackupTimer(QString unitFolder, QString dataDirectory, QString settingsFile,
                                       Systemctl systemctl)
    : m_unitFolder(std::move(unitFolder))
    , m_dataDirectory(std::move(dataDirectory))
    , m_settingsFile(std::move(settingsFile))
    , m_systemctl(std::move(systemctl))
{
}

SystemdBackupTimer SystemdBackupTimer::forUser(const QString& dataDirectory, const QString& settingsFile)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SystemdBackupTimer(QDir(config).filePath(QStringLiteral("systemd/user")), dataDirectory, settingsFile,
                              runSystemctl);
}

void SystemdBackupTimer::runDailyAt(QTime time)
{
    writeServiceEnvironment();
    // The empty assignment clears the packaged time before the new one is added.
    writeDropIn(
        m_unitFolder, kTimer,
        QStringLiteral("[Timer]\nOnCalendar=\nOnCalendar=*-*-* %1:00\n").arg(time.toString(QStringLiteral("HH:mm"))));
    run({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    run({QStringLiteral("--user"), QStringLiteral("enable"), QStringLiteral("--now"), kTimer});
    // A timer already running keeps its old next run until it is started again.
    run({QStringLiteral("--user"), QStringLiteral("restart"), kTimer});
}

void SystemdBackupTimer::stop()
{
    run({QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now"), kTimer});
}

void SystemdBackupTimer::runOnce()
{
    writeServiceEnvironment();
    run({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    // Without waiting: the window may close meanwhile, the service goes on.
    run({QStringLiteral("--user"), QStringLiteral("start"), QStringLiteral("--no-block"), kService});
}

void SystemdBackupTimer::writeServiceEnvironment() const
{
    QString contents = QStringLiteral("[Service]\n");
    if (!m_dataDirectory.isEmpty())
        contents += environmentLine(QStringLiteral("CALIPRA_DATA_DIR"), m_dataDirectory);
    if (!m_settingsFile.isEmpty())
        contents += environmentLine(QStringLiteral("CALIPRA_SETTINGS"), m_settingsFile);
    writeDropIn(m_unitFolder, kService, contents);
}

void SystemdBackupTimer::run(const QStringList& arguments) const
{
    if (const QString failure = m_systemctl(arguments); !failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

} // namespace calipra

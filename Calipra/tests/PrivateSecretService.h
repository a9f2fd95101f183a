#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>


namespace calipra::testing {

// A session bus of its own, which activates no service, and on it GNOME Keyring's Secret Service
// with a login keyring in a temporary home, unlocked: the user's own bus, keyring and home are
// never touched. Both are ended, by their process ids, when the object goes. running() says
// whether both came up. While it lives, this process's session bus is the private one.
class PrivateSecretService {
public:
    PrivateSecretService()
        : m_savedAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        if (!m_root.isValid() || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
            return;
        for (const char* folder : {"home", "services", "runtime"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!startBus())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        m_running = startKeyring();
    }
    ~PrivateSecretService()
    {
        stopKeyring();
        stop(m_bus);
        if (m_savedAddress.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
    }
    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    [[nodiscard]] bool running() const { return m_running; }

    // The environment of a program that is to use this bus and keyring.
    [[nodiscard]] QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("home/.local/share")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        return environment;
    }

    // Locks the login keyring, as the desktop does when the screen locks with that setting.
    [[nodiscard]] bool lock() const
    {
        return QProcess::execute(QStringLiteral("dbus-send"),
                                 {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                  QStringLiteral("--dest=org.freedesktop.secrets"),
                                  QStringLiteral("/org/freedesktop/secrets"),
                                  QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                                  QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")})
               == 0;
    }

    // Ends the Secret Service; the bus stays, with nobody answering for the keyring.
    void stopKeyring() { stop(m_keyring); }

private:
    QTemporaryDir m_root;

    // Each process is ended by its own id; one that does not go at the request is killed.
    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool startBus()
    {
        const QString config = m_root.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:tmpdir=%1</listen>"
                                  "<servicedir>%2</servicedir><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_root.path(), m_root.filePath(QStringLiteral("services")))
                       .toUtf8());
        file.close();
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(10000))
            return false;
        while (!m_bus.canReadLine()) {
            if (!m_bus.waitForReadyRead(10000))
                return false;
        }
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        return !m_address.isEmpty();
    }

    bool startKeyring()
    {
        m_keyring.setProcessEnvironment(environment());
        m_keyring.start(
            QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
        if (!m_keyring.waitForStarted(10000))
            return false;
        // The login keyring's password, on standard input.
        m_keyring.write("test keyring");
        m_keyring.waitForBytesWritten(5000);
        m_keyring.closeWriteChannel();
        for (int attempt = 0; attempt < 100; ++attempt) {
            QProcess owner;
            owner.setProcessEnvironment(environment());
            owner.start(QStringLiteral("dbus-send"),
                        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                         QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                         QStringLiteral("string:org.freedesktop.secrets")});
            owner.waitForFinished(5000);
            if (owner.readAllStandardOutput().contains("boolean true"))
                return true;
            QThread::msleep(100);
        }
        qWarning("gnome-keyring-daemon did not come up: %s", m_keyring.readAllStandardError().constData());
        return false;
    }

    QByteArray m_savedAddress;
    QString m_address;
    QProcess m_bus;
    QProcess m_keyring;
    bool m_running = false;
};

} // namespace calipra::testing

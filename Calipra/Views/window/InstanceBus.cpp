/*
 * Finds the window open on a library through a session bus name and passes it the paths of a
 * second start. The name is derived from the data folder alone, so both processes reach the same
 * one without sharing anything else. Handing over checks for a bus, then for the name's owner, and
 * only then makes a blocking call.
 */
#include "Calipra/Views/window/InstanceBus.h"

#include "Calipra/App/LibraryLayout.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

namespace calipra::InstanceBus {
namespace {

// The window acts on what it is handed later, from its event loop, so it answers at once.
constexpr int kAnswerTimeoutMs = 5000;

QString canonical(const QString& folder)
{
    const QFileInfo info(folder);
    // The canonical path is empty while the folder does not exist, so the cleaned absolute path
    // stands in, with symbolic links unresolved.
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

} // namespace

QString serviceName(const QString& dataDirectory)
{
    const QString folder = canonical(dataDirectory);
    const QString name = QString::fromLatin1(kInterface);
    if (folder == canonical(LibraryLayout::defaultDataDirectory()))
        return name;
    // A bus name's elements are letters, digits and underscores, not starting with a digit.
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    // The prefix keeps a digest such as "3f..." from starting the element with a digit.
    return name + QStringLiteral(".Library_") + QString::fromLatin1(digest);
}

bool sessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

bool handOver(const QString& dataDirectory, const QStringList& paths)
{
    if (!sessionBusAvailable())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = serviceName(dataDirectory);
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service))
        return false;
    // Resolved here, against the caller's working folder, because Open drops relative paths.
    QStringList absolute;
    for (const QString& path : paths)
        absolute.append(QFileInfo(path).absoluteFilePath());
    QDBusMessage call = QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Open"));
    call << absolute;
    return bus.call(call, QDBus::Block, kAnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace calipra::InstanceBus

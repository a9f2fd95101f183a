/*
 * Exports this object on the session bus and turns incoming Open calls into the openRequested
 * signal. Registration must come first, and connections to the signal decide what happens with the
 * paths. The call itself only filters and queues them.
 */
#include "Calipra/Views/window/InstanceService.h"

#include "Calipra/Views/window/InstanceBus.h"

#include <QDBusConnection>
#include <QDir>

namespace calipra {

InstanceService::InstanceService(QObject* parent)
    : QObject(parent)
{
}

bool InstanceService::registerFor(const QString& dataDirectory)
{
    if (!InstanceBus::sessionBusAvailable())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The object goes before the name, so whoever finds the name can already call it.
    if (!bus.registerObject(QString::fromLatin1(InstanceBus::kObjectPath), this,
                            QDBusConnection::ExportScriptableSlots))
        return false;
    if (bus.registerService(InstanceBus::serviceName(dataDirectory)))
        return true;
    bus.unregisterObject(QString::fromLatin1(InstanceBus::kObjectPath));
    return false;
}

void InstanceService::Open(const QStringList& paths)
{
    QStringList absolute;
    // Relative paths would be read against this process's folder, not the caller's.
    for (const QString& path : paths) {
        if (QDir::isAbsolutePath(path))
            absolute.append(path);
    }
    // Queued with its own copy of the list, so the reply need not wait for the receivers.
    QMetaObject::invokeMethod(
        this, [this, absolute] { Q_EMIT openRequested(absolute); }, Qt::QueuedConnection);
}

} // namespace calipra

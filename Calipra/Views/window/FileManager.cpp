/*
 * Hands paths to the desktop and reports whether it took them. Showing a file tries a blocking
 * D-Bus call first and falls back to opening its folder, while a folder goes straight to the
 * desktop's URL handler. Both methods return false for a path that does not exist.
 */
#include "Calipra/Views/window/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace calipra {

bool FileManager::showInFolder(const QString& path) const
{
    const QFileInfo shown(path);
    if (!shown.exists())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (shown.isFile() && bus.isConnected()) {
        QDBusMessage show = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // ShowItems takes URIs rather than paths, followed by a startup id.
        show << QStringList{QUrl::fromLocalFile(shown.absoluteFilePath()).toString()} << QString();
        if (bus.call(show, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    const QString folder = shown.isDir() ? shown.absoluteFilePath() : shown.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool FileManager::open(const QString& path) const
{
    return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace calipra

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace calipra {

// The desktop's file manager and viewers, for what an export wrote.
class FileManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Shows the file selected in its folder through the file manager's D-Bus interface
    // (org.freedesktop.FileManager1), or opens the folder (or a folder itself) with the desktop's
    // handler when no file manager answers there. False when neither could be started.
    Q_INVOKABLE bool showInFolder(const QString& path) const;
    // Opens the file or folder with the desktop's handler for its type.
    Q_INVOKABLE bool open(const QString& path) const;
};

} // namespace calipra

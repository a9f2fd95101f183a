#pragma once

#include <QStringList>
#include <QUrl>

class QQmlApplicationEngine;

namespace calipra {

// Where the window's QML file lies in the module's resources.
inline const QUrl kMainWindowFile{QStringLiteral("qrc:/qt/qml/Calipra/window/Main.qml")};

// Creates the window from its QML file. Returns the engine's errors, empty when the window came
// up: a module that is not installed or a component that does not load is one of them.
[[nodiscard]] QStringList loadWindow(QQmlApplicationEngine& engine, const QUrl& file);

} // namespace calipra

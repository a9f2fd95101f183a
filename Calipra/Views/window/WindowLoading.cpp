/*
 * Loads a QML file and judges success by whether the engine gained a root object, not by its
 * warnings, so a window that comes up with warnings still counts as loaded.
 */
#include "Calipra/Views/window/WindowLoading.h"

#include <QQmlApplicationEngine>
#include <QQmlError>

namespace calipra {

QStringList loadWindow(QQmlApplicationEngine& engine, const QUrl& file)
{
    QStringList errors;
    const QMetaObject::Connection collecting
        = QObject::connect(&engine, &QQmlEngine::warnings, [&errors](const QList<QQmlError>& warnings) {
              for (const QQmlError& warning : warnings)
                  errors.append(warning.toString());
          });
    const qsizetype before = engine.rootObjects().size();
    engine.load(file);
    // The lambda refers to the local list, so it must not stay connected after this function
    // returns.
    QObject::disconnect(collecting);
    if (engine.rootObjects().size() > before)
        return {};
    if (errors.isEmpty())
        errors.append(QStringLiteral("%1: no window was created").arg(file.toString()));
    return errors;
}

} // namespace calipra

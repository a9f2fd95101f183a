#pragma once

#include <QObject>
#include <QStringList>

namespace calipra {

// The running window's end of the session bus: a second start on the same library calls Open
// with its paths and exits, and this window acts on them.
class InstanceService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.calipra.Calipra")

public:
    explicit InstanceService(QObject* parent = nullptr);

    // Takes the library's name on the session bus. False without a session bus or when another
    // process owns the name; the window then simply runs alone.
    [[nodiscard]] bool registerFor(const QString& dataDirectory);

public Q_SLOTS:
    // Answers at once; the window acts from its event loop.
    Q_SCRIPTABLE void Open(const QStringList& paths);

Q_SIGNALS:
    void openRequested(const QStringList& paths);
};

} // namespace calipra

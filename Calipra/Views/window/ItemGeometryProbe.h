#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace calipra {

// For end-to-end tests of the real window: while it runs, a JSON file says where every visible
// item that can be named (object name, accessible name or text) lies on the screen, so a test
// that drives the window with X events finds its buttons without fixed positions. Off unless
// the CALIPRA_TEST_PROBE environment variable names that file.
class ItemGeometryProbe : public QObject {
    Q_OBJECT

public:
    explicit ItemGeometryProbe(QString path, QObject* parent = nullptr);

    // Rewrites the file with the items of every window on screen now.
    void write() const;

private:
    QString m_path;
    QTimer m_timer;
};

} // namespace calipra

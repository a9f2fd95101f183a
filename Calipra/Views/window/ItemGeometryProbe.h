#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

namespace calipra {

// For end-to-end tests of the real window: while it runs, a JSON file says where every visible
// item that can be named (object name, accessible name or text) lies on the screen, so a test
// that drives the window with X events finds its buttons without fixed positions. Each item also
// carries the width its content asks for, whether its text is elided, and the part of the screen
// its window and clipping ancestors leave it, so a test can tell a cut-off or hidden control;
// each window its place, its frame and its screen's available area. Off unless the
// CALIPRA_TEST_PROBE environment variable names that file.
class ItemGeometryProbe : public QObject {
    Q_OBJECT

public:
    explicit ItemGeometryProbe(QString path, QObject* parent = nullptr);

    // The items and windows on screen now, as written to the file.
    [[nodiscard]] static QJsonObject snapshot();

    // Rewrites the file with the items of every window on screen now.
    void write() const;

private:
    QString m_path;
    QTimer m_timer;
};

} // namespace calipra

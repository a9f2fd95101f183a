#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace calipra {

// The desktop's file chooser for one question: the freedesktop portal's dialog (the GNOME or KDE
// one, also in a sandbox) when a portal answers on the session bus, otherwise Qt's own widget
// dialog. Both take a typed absolute or relative path and ~, create folders, and select several
// files where asked. A save dialog gives a name of none of the patterns' types the first
// pattern's extension before it asks whether to replace an existing file, so that the file it
// asks about is the one written.
class DesktopFileDialog : public QFileDialog {
    Q_OBJECT

public:
    // Opens in the folder, offering the patterns (for example "*.png"; "*" adds every file).
    DesktopFileDialog(const QString& title, const QString& folder, const QStringList& patterns);

    // The patterns as a dialog lists its filters: "Supported files (*.png *.jpg)", "All files (*)".
    [[nodiscard]] static QStringList dialogFilters(const QStringList& patterns);
    // Whether the portal's file chooser answers on the session bus; asked once per process.
    [[nodiscard]] static bool portalAvailable();

    void accept() override;

private:
    QStringList m_patterns;
};

} // namespace calipra

/*
 * Picks between the portal's file dialog and Qt's widget dialog, turns name patterns into filter
 * lines and completes a typed save name. The constructor settles the kind of dialog from
 * portalAvailable() before it sets the filters, and keeps the patterns for accept(). That override
 * then edits the name field before the base class reads it.
 */
#include "Calipra/Views/dialogs/DesktopFileDialog.h"

#include "Calipra/Views/dialogs/SaveFileName.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QLineEdit>

namespace calipra {

DesktopFileDialog::DesktopFileDialog(const QString& title, const QString& folder, const QStringList& patterns)
    : QFileDialog(nullptr, title, folder)
    , m_patterns(patterns)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setOption(QFileDialog::DontUseNativeDialog, !portalAvailable());
    if (const QStringList filters = dialogFilters(patterns); !filters.isEmpty())
        setNameFilters(filters);
}

QStringList DesktopFileDialog::dialogFilters(const QStringList& patterns)
{
    QStringList specific = patterns;
    // The wildcard is taken out so that it gets a line of its own: "*.png", "*" gives a supported
    // line for "*.png" and then the line for all files, while "*" alone gives just the latter.
    const bool everyFile = specific.removeAll(QStringLiteral("*")) > 0;
    QStringList filters;
    if (!specific.isEmpty())
        filters.append(tr("Supported files (%1)").arg(specific.join(QLatin1Char(' '))));
    if (everyFile)
        filters.append(tr("All files (*)"));
    return filters;
}

bool DesktopFileDialog::portalAvailable()
{
    // The static local runs the query on first use, which can block for up to five seconds. A
    // portal that appears later is not noticed.
    static const bool available = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        // Asking for the interface's version starts the portal when the bus can start it.
        QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        ask << QStringLiteral("org.freedesktop.portal.FileChooser") << QStringLiteral("version");
        // An error or a timeout also comes back as a message, so the type has to be checked.
        return bus.call(ask, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }();
    return available;
}

void DesktopFileDialog::accept()
{
    // Only the widget dialog has the name field; the portal's dialog is asked through its own.
    auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList chosen = selectedFiles();
    if (acceptMode() == AcceptSave && nameField != nullptr && chosen.size() == 1 && !QFileInfo(chosen[0]).isDir()) {
        const QString typed = nameField->text();
        const QString completed = SaveFileName::withExtension(typed, m_patterns);
        // With "*.pdf" as first pattern, "report" becomes "report.pdf" here, in time for the base
        // class to ask about that name.
        if (!typed.isEmpty() && completed != typed)
            nameField->setText(completed);
    }
    QFileDialog::accept();
}

} // namespace calipra

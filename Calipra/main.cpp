#include "Calipra/App/AppModel.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/OpenedPaths.h"
#include "Calipra/App/PluralForms.h"
#include "Calipra/App/SettingsFile.h"
#include "Calipra/App/schedule/SecretServiceKeyring.h"
#include "Calipra/App/schedule/SystemdBackupTimer.h"
#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/Views/window/AppearanceOverride.h"
#include "Calipra/Views/window/InstanceBus.h"
#include "Calipra/Views/window/InstanceService.h"
#include "Calipra/Views/window/InterfaceLanguage.h"
#include "Calipra/Views/window/ItemGeometryProbe.h"
#include "Calipra/Views/window/UpdaterController.h"
#include "Calipra/Views/window/WindowLoading.h"
#include "Calipra/Views/window/WindowPlacement.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Store/LibraryLock.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

// Refers to the statically linked QML module's plugin; without a reference the linker could drop
// it.
Q_IMPORT_QML_PLUGIN(CalipraPlugin)

namespace {

// The window keeps the library's lock while it is open. When a command, or a window of another
// user or computer, holds it, the user may still look at the library, with every change refused;
// none to quit.
std::optional<calipra::LibraryAccess> readOnlyAccess(const calipra::LibraryLock& lock)
{
    QMessageBox question(QMessageBox::Warning, QApplication::applicationName(),
                         QApplication::translate("main", "This library is open in another window or program."),
                         QMessageBox::NoButton);
    question.setInformativeText(
        lock.failureReason() + QLatin1Char(' ')
        + QApplication::translate("main", "You can view it here without changing it, or quit."));
    QPushButton* view = question.addButton(QApplication::translate("main", "View Read-Only"), QMessageBox::AcceptRole);
    question.addButton(QApplication::translate("main", "Quit"), QMessageBox::RejectRole);
    question.exec();
    if (question.clickedButton() != view)
        return std::nullopt;
    return calipra::LibraryAccess::readOnly(lock.failureReason());
}

} // namespace

int main(int argc, char* argv[])
{
    // File dialogs go through the freedesktop portal where one runs (DesktopFileDialog asks);
    // this theme wraps the desktop's own, so the rest of the window looks as before. A theme the
    // user chose stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calipra"));
    QApplication::setApplicationName(QStringLiteral("Calipra"));
    QApplication::setApplicationVersion(QStringLiteral(CALIPRA_VERSION));
    // The desktop entry's name, so that the desktop matches the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.calipra.Calipra"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.calipra.Calipra.svg")));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(
        QApplication::translate("main", "Organise a practice's orthodontic photographs on this computer."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(
        QStringLiteral("files"),
        QApplication::translate("main", "An encrypted backup to restore, a folder to import or photos to sort into "
                                        "the patient on show."),
        QStringLiteral("[backup.clcrypt | folder | photos...]"));
    arguments.process(app);
    const QStringList pathsToOpen = arguments.positionalArguments();
    calipra::applyAppearanceOverride(qgetenv("CALIPRA_APPEARANCE"));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));

    calipra::PluralForms::install();
    const calipra::InterfaceLanguage language{QLocale()};

    // CALIPRA_DATA_DIR and CALIPRA_SETTINGS name another library and settings file, as the
    // command line's --data-dir and --settings do; unset, the user's own are used.
    const QString namedDirectory = qEnvironmentVariable("CALIPRA_DATA_DIR");
    const QString dataDirectory
        = namedDirectory.isEmpty() ? calipra::LibraryLayout::defaultDataDirectory() : namedDirectory;
    const QString settingsFile = qEnvironmentVariable("CALIPRA_SETTINGS");

    calipra::UpdaterController updater(QVersionNumber::fromString(QApplication::applicationVersion()));
    updater.start(*calipra::SettingsFile::open(settingsFile));

    // The lock file lies in the data folder, which the first start creates.
    try {
        calipra::FileAccess::createPrivateFolder(dataDirectory);
    } catch (const std::exception&) {
        // Taking the lock then fails and says why.
    }
    calipra::LibraryLock lock(dataDirectory);
    const bool locked = lock.tryLock();
    // The library is open in a window of this user on this computer: that window takes over.
    if (!locked && calipra::InstanceBus::handOver(dataDirectory, pathsToOpen))
        return 0;
    const std::optional<calipra::LibraryAccess> access
        = locked ? std::optional(calipra::LibraryAccess::readWrite()) : readOnlyAccess(lock);
    if (!access)
        return 0;

    calipra::QuickPrompter prompter(settingsFile);
    std::unique_ptr<calipra::AppModel> model;
    try {
        model = std::make_unique<calipra::AppModel>(dataDirectory, settingsFile, &prompter, *access);
    } catch (const std::exception& error) {
        QMessageBox failure(QMessageBox::Critical, QApplication::applicationName(),
                            QApplication::translate("main", "Calipra can't open a library: %1")
                                .arg(QString::fromLocal8Bit(error.what())),
                            QMessageBox::NoButton);
        failure.addButton(QApplication::translate("main", "Quit"), QMessageBox::AcceptRole);
        failure.exec();
        return 1;
    }
    // The holder of the lock goes on changing the library: what is on view follows it.
    if (model->readOnly())
        model->followLibraryChanges(std::chrono::seconds(1));
    // The window can take back what was changed since it opened; the command line cannot.
    model->undo().keepHistory();
    // Scheduled backups: the passphrase in the desktop keyring, the runs by the user's timer.
    calipra::SecretServiceKeyring keyring;
    calipra::SystemdBackupTimer backupTimer = calipra::SystemdBackupTimer::forUser(namedDirectory, settingsFile);
    model->schedule().useKeyring(&keyring);
    model->schedule().useTimer(&backupTimer);
    model->schedule().followStatus(std::chrono::minutes(1));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, model.get(),
                     [&model] { model->schedule().windowClosing(); });

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({
        {QStringLiteral("model"), QVariant::fromValue(model.get())},
        {QStringLiteral("updater"), QVariant::fromValue(&updater)},
        {QStringLiteral("prompter"), QVariant::fromValue(&prompter)},
    });
    const QStringList errors = calipra::loadWindow(engine, calipra::kMainWindowFile);
    if (!errors.isEmpty()) {
        // Said on stderr as well as the engine's own log, so that a missing QML module is plain.
        std::fprintf(stderr, "calipra: the window could not be loaded (is every QML module installed? "
                             "scripts/install-deps installs them):\n");
        for (const QString& error : errors)
            std::fprintf(stderr, "  %s\n", qPrintable(error));
        return 1;
    }

    // A scheduled run that failed while no window was open is told once the window shows.
    QMetaObject::invokeMethod(
        model.get(), [&model] { model->schedule().reportMissedFailure(); }, Qt::QueuedConnection);

    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window) {
        calipra::WindowPlacement::apply(*window);
        window->show();
    }
    const auto open = [&model, window](const QStringList& paths) {
        if (window) {
            window->show();
            window->raise();
            window->requestActivate();
        }
        calipra::OpenedPaths::of(paths).openIn(*model);
    };
    calipra::InstanceService instance;
    if (!access->isReadOnly() && instance.registerFor(dataDirectory))
        QObject::connect(&instance, &calipra::InstanceService::openRequested, model.get(), open);
    if (!pathsToOpen.isEmpty())
        QMetaObject::invokeMethod(
            model.get(), [open, pathsToOpen] { open(pathsToOpen); }, Qt::QueuedConnection);

    std::unique_ptr<calipra::ItemGeometryProbe> probe;
    if (const QString probeFile = qEnvironmentVariable("CALIPRA_TEST_PROBE"); !probeFile.isEmpty())
        probe = std::make_unique<calipra::ItemGeometryProbe>(probeFile);
    return QApplication::exec();
}

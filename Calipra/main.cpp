#include "Calipra/App/AppModel.h"
#include "Calipra/App/SettingsFile.h"
#include "Calipra/Views/AppearanceOverride.h"
#include "Calipra/Views/ItemGeometryProbe.h"
#include "Calipra/Views/QuickPrompter.h"
#include "Calipra/Views/UpdaterController.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QTranslator>
#include <QUrl>

#include <exception>
#include <memory>

Q_IMPORT_QML_PLUGIN(CalipraPlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Calipra"));
    QApplication::setApplicationName(QStringLiteral("Calipra"));
    QApplication::setApplicationVersion(QStringLiteral(CALIPRA_VERSION));
    calipra::applyAppearanceOverride(qgetenv("CALIPRA_APPEARANCE"));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));

    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("calipra"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translator);

    // CALIPRA_DATA_DIR and CALIPRA_SETTINGS name another library and settings file, as the
    // command line's --data-dir and --settings do; unset, the user's own are used.
    const QString dataDirectory = qEnvironmentVariable("CALIPRA_DATA_DIR");
    const QString settingsFile = qEnvironmentVariable("CALIPRA_SETTINGS");

    calipra::UpdaterController updater(QVersionNumber::fromString(QApplication::applicationVersion()));
    updater.start(*calipra::SettingsFile::open(settingsFile));

    calipra::QuickPrompter prompter;
    std::unique_ptr<calipra::AppModel> model;
    try {
        model = std::make_unique<calipra::AppModel>(dataDirectory, settingsFile, &prompter);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QApplication::translate("main", "Calipra can't open a library: %1")
                                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({
        {QStringLiteral("model"), QVariant::fromValue(model.get())},
        {QStringLiteral("updater"), QVariant::fromValue(&updater)},
        {QStringLiteral("prompter"), QVariant::fromValue(&prompter)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Calipra/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    std::unique_ptr<calipra::ItemGeometryProbe> probe;
    if (const QString probeFile = qEnvironmentVariable("CALIPRA_TEST_PROBE"); !probeFile.isEmpty())
        probe = std::make_unique<calipra::ItemGeometryProbe>(probeFile);
    return QApplication::exec();
}

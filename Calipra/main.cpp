#include "Calipra/Views/AppearanceOverride.h"
#include "Calipra/Views/QuickPrompter.h"
#include "Calipra/Views/UpdaterController.h"

#include <QApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QSettings>
#include <QTranslator>
#include <QUrl>

#include <memory>

Q_IMPORT_QML_PLUGIN(CalipraPlugin)

namespace {

// CALIPRA_SETTINGS names a settings file to use instead of the user's own, as the command
// line's --settings does.
std::unique_ptr<QSettings> openSettings()
{
    const QString file = qEnvironmentVariable("CALIPRA_SETTINGS");
    if (file.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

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

    const std::unique_ptr<QSettings> settings = openSettings();
    calipra::UpdaterController updater(QVersionNumber::fromString(QApplication::applicationVersion()));
    updater.start(*settings);
    calipra::QuickPrompter prompter;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({
        {QStringLiteral("updater"), QVariant::fromValue(&updater)},
        {QStringLiteral("prompter"), QVariant::fromValue(&prompter)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Calipra/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QApplication::exec();
}

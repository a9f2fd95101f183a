/*
 * Runs the Qt Quick tests in an engine that finds the application's QML module, with the plural
 * forms installed and one TestLibrary offered to the scripts as a singleton.
 */
#include "TestLibrary.h"

#include "Calipra/App/PluralForms.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(CalipraPlugin)

class QuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // Qt Quick Test finds this slot by its name.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        calipra::PluralForms::install();
        qmlRegisterSingletonInstance("CalipraTest", 1, 0, "TestLibrary", &m_library);
    }

private:
    TestLibrary m_library;
};

QUICK_TEST_MAIN_WITH_SETUP(calipra_quick_tests, QuickTestSetup)

#include "QuickTestMain.moc"

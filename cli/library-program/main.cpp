#include "CliMain.h"
#include "ModelSession.h"

#include "Calipra/App/PluralForms.h"

#include <QGuiApplication>

// The commands that open the library or use the face and slot models; calipra-cli hands them over.
int main(int argc, char* argv[])
{
    quietQtWarnings();
    // Rendering and fonts need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Calipra"));
    QGuiApplication::setApplicationName(QStringLiteral("Calipra"));
    calipra::PluralForms::install();
    return runCommandLine(QGuiApplication::arguments().mid(1),
                          [](const CliCommand& command, const QStringList& arguments) {
                              return ModelSession::exitCodeAfterReads(command.run(arguments));
                          });
}

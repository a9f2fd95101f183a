#include "CliMain.h"
#include "ModelSession.h"

#include "Calipra/App/PluralForms.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// The commands that only read and write records draw no text: they start without the GUI
// application, whose platform plugin and font database would take much of their run.
bool drawsNothing(const CliCommand& command)
{
    for (const char* name : {"patients", "clinics", "stages", "progress", "series"}) {
        if (std::strcmp(command.name, name) == 0)
            return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> applicationFor(const CliCommand& command, int& argc, char** argv)
{
    if (drawsNothing(command))
        return std::make_unique<QCoreApplication>(argc, argv);
    // Rendering and fonts need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// The commands that open the library or use the face and slot models; calipra-cli hands them over.
int main(int argc, char* argv[])
{
    quietQtWarnings();
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return runCommandLine(arguments, [&](const CliCommand& command, const QStringList& commandArguments) {
        const std::unique_ptr<QCoreApplication> application = applicationFor(command, argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Calipra"));
        QCoreApplication::setApplicationName(QStringLiteral("Calipra"));
        calipra::PluralForms::install();
        return ModelSession::exitCodeAfterReads(command.run(commandArguments));
    });
}

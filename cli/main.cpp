#include "CliCommand.h"
#include "CliOutput.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void printHelp()
{
    std::printf("calipra-cli %s: Calipra's clinical photo library from the command line.\n\n", CALIPRA_VERSION);
    std::printf("usage: calipra-cli <command> [arguments]\n\ncommands:\n");
    for (const CliCommand& command : cliCommands())
        std::printf("  %-12s %-40s %s\n", command.name, command.arguments, command.summary);
    std::printf("\n  --help       this text\n  --version    the version number\n");
}

} // namespace

int main(int argc, char* argv[])
{
    // Rendering and fonts need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Calipra"));
    QGuiApplication::setApplicationName(QStringLiteral("Calipra"));

    QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: calipra-cli <command> [arguments] (see --help)\n");
        return ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printHelp();
        return ExitOk;
    }
    if (name == QLatin1String("--version")) {
        std::printf("calipra-cli %s\n", CALIPRA_VERSION);
        return ExitOk;
    }
    for (const CliCommand& command : cliCommands()) {
        if (name == QLatin1String(command.name))
            return command.run(arguments);
    }
    std::fprintf(stderr, "calipra-cli: unknown command '%s'\nusage: calipra-cli <command> [arguments] (see --help)\n",
                 qPrintable(name));
    return ExitUsage;
}

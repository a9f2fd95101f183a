/*
 * Turns the words after the program name into an exit code. Global options are stripped first and
 * become environment variables, so they are in place before any command code runs. The first word
 * left then selects help, the version or an entry found through cliCommand, and only the last of
 * these reaches the caller's runCommand. Help and version go to stdout, usage messages to stderr.
 */
#include "CliMain.h"

#include "CliOutput.h"

#include <cstdio>
#include <exception>

namespace {

// Qt's own warnings (no runtime folder, an odd colour profile) are for developers: a script that
// reads standard error sees this program's messages only. CALIPRA_QT_WARNINGS=1 shows them too.
void passOnlyQtErrors(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    // A custom handler replaces Qt's own printing, so whatever is not printed here is lost; after
    // a fatal message Qt still ends the program.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void printHelp()
{
    std::printf("calipra-cli %s: Calipra's clinical photo library from the command line.\n\n", CALIPRA_VERSION);
    std::printf("usage: calipra-cli [--data-dir DIR] [--settings FILE] <command> [arguments]\n\ncommands:\n");
    // The widths are minimums: a longer text, such as the 13 letters of import-folder, pushes the
    // rest of its row right and is not cut.
    for (const CliCommand& command : cliCommands())
        std::printf("  %-12s %-40s %s\n", command.name, command.arguments, command.summary);
    std::printf("\n  --data-dir DIR   the library folder (also CALIPRA_DATA_DIR; default: the user's)\n"
                "  --settings FILE  the settings file (also CALIPRA_SETTINGS; default: the user's)\n"
                "  --help           this text; help COMMAND or COMMAND --help: the command's own\n"
                "  --version        the version number\n");
}

void printCommandHelp(const CliCommand& command)
{
    std::printf("usage: calipra-cli %s %s\n\n%s\n", command.name, command.fullUsage(), command.summary);
}

bool asksForHelp(const QStringList& arguments)
{
    // Matches only when the flag is the sole argument; in any longer list it is left to the
    // command.
    return arguments == QStringList{QStringLiteral("--help")} || arguments == QStringList{QStringLiteral("-h")};
}

int unknownCommand(const QString& name)
{
    std::fprintf(stderr, "calipra-cli: unknown command '%s'\nusage: calipra-cli <command> [arguments] (see --help)\n",
                 qPrintable(name));
    return ExitUsage;
}

// The options stand for the environment variables the window reads too, so that every part of
// the process, and any process it starts, works on the same library. False when one lacks its value.
bool takeGlobalOptions(QStringList& arguments)
{
    // Stops at the first word that is not a global option, so these options count only before the
    // command name. When one is repeated, the last value wins.
    while (!arguments.isEmpty()) {
        // Refers into the list, so it must not be used after the remove below.
        const QString& option = arguments.first();
        const char* variable = option == QLatin1String("--data-dir")   ? "CALIPRA_DATA_DIR"
                               : option == QLatin1String("--settings") ? "CALIPRA_SETTINGS"
                                                                       : nullptr;
        if (!variable)
            return true;
        if (arguments.size() < 2)
            return false;
        qputenv(variable, arguments[1].toLocal8Bit());
        arguments.remove(0, 2);
    }
    return true;
}

} // namespace

void quietQtWarnings()
{
    // Unset and empty count alike; any other value leaves Qt's default handler in place.
    if (qEnvironmentVariableIsEmpty("CALIPRA_QT_WARNINGS"))
        qInstallMessageHandler(passOnlyQtErrors);
}

int runCommandLine(QStringList arguments,
                   const std::function<int(const CliCommand& command, const QStringList& arguments)>& runCommand)
{
    // The options are taken first, so a line holding nothing but options also ends here.
    if (!takeGlobalOptions(arguments) || arguments.isEmpty()) {
        std::fprintf(stderr, "usage: calipra-cli <command> [arguments] (see --help)\n");
        return ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")
        || (name == QLatin1String("help") && arguments.isEmpty())) {
        printHelp();
        return ExitOk;
    }
    if (name == QLatin1String("help")) {
        const std::optional<CliCommand> command = cliCommand(arguments.first());
        // One name only: "help slots strip" is reported as the unknown command 'slots strip'.
        if (!command || arguments.size() != 1)
            return unknownCommand(arguments.join(QLatin1Char(' ')));
        printCommandHelp(*command);
        return ExitOk;
    }
    if (name == QLatin1String("--version")) {
        std::printf("calipra-cli %s\n", CALIPRA_VERSION);
        return ExitOk;
    }
    const std::optional<CliCommand> command = cliCommand(name);
    if (!command)
        return unknownCommand(name);
    // Answered before runCommand, so help also works for a command whose run is null.
    if (asksForHelp(arguments)) {
        printCommandHelp(*command);
        return ExitOk;
    }
    try {
        return runCommand(*command, arguments);
    } catch (const std::exception& error) {
        // An exception thrown by a command becomes a message and ExitFailure.
        return failure(QString::fromLocal8Bit(error.what()));
    }
}

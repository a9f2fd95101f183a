#pragma once

#include <QStringList>

#include <optional>

// One sub-command of calipra-cli. `run` gets the arguments after the command name and
// returns the process exit code; it is null in calipra-cli for a command that the library
// program runs.
struct CliCommand {
    const char* name;
    // The arguments in brief, for the list of commands.
    const char* arguments;
    const char* summary;
    int (*run)(const QStringList& arguments);
    // Every form of the arguments, where the brief leaves some out.
    const char* usage = nullptr;

    [[nodiscard]] const char* fullUsage() const { return usage != nullptr ? usage : arguments; }
};

// Every command, in the order --help lists them.
const QList<CliCommand>& cliCommands();
// The command of that name; none for an unknown one.
std::optional<CliCommand> cliCommand(const QString& name);

#pragma once

#include <QStringList>

// One sub-command of calipra-cli. `run` gets the arguments after the command name and
// returns the process exit code.
struct CliCommand {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const QStringList& arguments);
};

// Every command, in the order --help lists them.
const QList<CliCommand>& cliCommands();

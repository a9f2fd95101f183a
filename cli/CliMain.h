#pragma once

#include "CliCommand.h"

#include <QStringList>

#include <functional>

// What both programs of the command line do before a command runs: Qt's own warnings kept off
// standard error unless CALIPRA_QT_WARNINGS=1 asks for them.
void quietQtWarnings();

// The command line after the program name: global options, help and version, then the command,
// which `runCommand` runs with its arguments. Returns the exit code.
int runCommandLine(QStringList arguments,
                   const std::function<int(const CliCommand& command, const QStringList& arguments)>& runCommand);

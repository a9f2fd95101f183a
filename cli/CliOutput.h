#pragma once

#include "Calipra/App/Outcome.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Exit codes shared by every command.
enum CliExit { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// The exit code of an operation that came to this: a refusal fails the command as a failure does.
[[nodiscard]] constexpr CliExit exitCode(calipra::Outcome::Status status)
{
    return status == calipra::Outcome::Status::done ? ExitOk : ExitFailure;
}

void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);
// Prints the command's usage on stderr and returns ExitUsage.
int usageError(const char* command);
// Prints "calipra-cli: <message>" on stderr and returns ExitFailure.
int failure(const QString& message);

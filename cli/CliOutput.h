#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Exit codes shared by every command.
enum CliExit { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);
// Prints the command's usage on stderr and returns ExitUsage.
int usageError(const char* command);
// Prints "calipra-cli: <message>" on stderr and returns ExitFailure.
int failure(const QString& message);

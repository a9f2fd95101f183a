/*
 * Gives commands one way to print JSON results on stdout and messages on stderr; the message
 * functions return the exit code, so a command can end with "return failure(...)".
 */
#include "CliOutput.h"

#include "CliCommand.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

void printDocument(const QJsonDocument& document)
{
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    // Written by length, so the UTF-8 text is never read as a format string.
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

} // namespace

void printJson(const QJsonObject& object)
{
    printDocument(QJsonDocument(object));
}

void printJson(const QJsonArray& array)
{
    printDocument(QJsonDocument(array));
}

int usageError(const char* command)
{
    // Looked up for the full usage text; a name missing from the table prints with empty
    // arguments.
    const std::optional<CliCommand> known = cliCommand(QString::fromLatin1(command));
    std::fprintf(stderr, "usage: calipra-cli %s %s\n(calipra-cli help %s tells more)\n", command,
                 known ? known->fullUsage() : "", command);
    return ExitUsage;
}

int failure(const QString& message)
{
    std::fprintf(stderr, "calipra-cli: %s\n", qPrintable(message));
    return ExitFailure;
}

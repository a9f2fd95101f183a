#include "CliOutput.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

void printDocument(const QJsonDocument& document)
{
    const QByteArray text = document.toJson(QJsonDocument::Indented);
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

int usageError(const char* command, const char* arguments)
{
    std::fprintf(stderr, "usage: calipra-cli %s %s\n", command, arguments);
    return ExitUsage;
}

int failure(const QString& message)
{
    std::fprintf(stderr, "calipra-cli: %s\n", qPrintable(message));
    return ExitFailure;
}

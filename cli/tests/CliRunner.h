/*
 * Starts a program, feeds it its standard input, waits for its end and hands back both output
 * streams with the exit code. runCli does this for the built binary, so tests see it as a shell
 * would, and parseJson turns the captured bytes into a document.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// What a program printed, and how it ended.
struct CliResult {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

inline CliResult runProgram(const QString& program, const QStringList& arguments, const QByteArray& standardInput = {},
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(standardInput);
    // Sends end of file once the input is written, so a program that reads to the end of its input
    // does not wait for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    // A crash counts as -1, distinct from the codes 0, 1 and 2 that commands return.
    return CliResult{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                     process.readAllStandardOutput(), process.readAllStandardError()};
}

// Runs the built calipra-cli.
inline CliResult runCli(const QStringList& arguments, const QByteArray& standardInput = {},
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return runProgram(QStringLiteral(CALIPRA_CLI_PATH), arguments, standardInput, environment);
}

// What a command printed, as JSON; text that does not parse fails the calling test.
inline QJsonDocument parseJson(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Expects rather than asserts, since an assertion cannot return a value; the caller goes on
    // with a null document.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs the built calipra-cli and collects what it printed.
struct CliResult {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

inline CliResult runCli(const QStringList& arguments, const QByteArray& standardInput = {},
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CALIPRA_CLI_PATH), arguments);
    process.write(standardInput);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return CliResult{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                     process.readAllStandardOutput(), process.readAllStandardError()};
}

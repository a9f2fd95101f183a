#pragma once

#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

// calipra-cli on a library and settings file of its own, checked afterwards with sqlite3.
class CliLibrary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    [[nodiscard]] QString dataDirectory() const { return m_root.filePath(QStringLiteral("library")); }
    [[nodiscard]] QString settingsFile() const { return m_root.filePath(QStringLiteral("settings.json")); }

    // A file beside the library.
    [[nodiscard]] QString outsideFile(const QString& name) const { return m_root.filePath(name); }

    CliResult run(const QStringList& arguments, const QByteArray& standardInput = {}) const
    {
        return runCli(QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + arguments,
                      standardInput);
    }

    // The command's standard output; the test fails unless it succeeded.
    QString succeed(const QStringList& arguments) const
    {
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << ": "
                                      << result.standardError.toStdString();
        return QString::fromUtf8(result.standardOutput);
    }

    // How a command run by runKilledAfter ended.
    struct KilledRun {
        // It finished by itself, successfully.
        bool finished = false;
        qint64 milliseconds = 0;
    };

    // Starts the command (without the face and slot models), kills it (SIGKILL) after the delay
    // unless it has finished.
    KilledRun runKilledAfter(const QStringList& arguments, int delayMilliseconds) const
    {
        QProcess process;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        process.setProcessEnvironment(variables);
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral(CALIPRA_CLI_PATH),
                      QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + arguments);
        EXPECT_TRUE(process.waitForStarted());
        if (!process.waitForFinished(delayMilliseconds)) {
            process.kill();
            EXPECT_TRUE(process.waitForFinished());
            return {false, clock.elapsed()};
        }
        return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, clock.elapsed()};
    }

    // Rows of the query as sqlite3 prints them, one line each, columns separated by "|".
    [[nodiscard]] QString query(const QString& sql) const
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {"-batch", "-noheader", m_root.filePath("library/calipra.sqlite"), sql});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

private:
    QTemporaryDir m_root;
};

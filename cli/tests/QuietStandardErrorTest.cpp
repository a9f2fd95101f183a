#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

namespace {

const QString kPhoto = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg");

// GIVEN a session without a runtime folder (as under cron or ssh), WHEN commands run normally,
// THEN standard error holds nothing: a script that logs it sees only real problems.
TEST_F(CliLibrary, ANormalRunWritesNothingToStandardError)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("CALIPRA_QT_WARNINGS"));
    const QString thumbnail = dataDirectory() + QStringLiteral("/../thumbnail.png");
    const QList<QStringList> commands{
        {"--version"},
        {"slots"},
        {"patients", "add", "QUIET-1"},
        {"import", "QUIET-1", kPhoto, "--slot", "intraoralFrontal"},
        {"patients", "list", "--json"},
        {"thumbnail", "QUIET-1", "intraoralFrontal", thumbnail},
    };
    for (const QStringList& command : commands) {
        const CliResult result = runCli(
            QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + command, {}, environment);
        EXPECT_EQ(result.exitCode, 0) << command.join(' ').toStdString();
        EXPECT_EQ(result.standardError, QByteArray()) << command.join(' ').toStdString();
    }
}

} // namespace

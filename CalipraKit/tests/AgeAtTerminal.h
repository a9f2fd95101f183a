#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace calipra {

// Runs `program` (Debian's `age`, or a shell pipeline around it) on a terminal of its own, where
// data/at_terminal.py types the passphrase at its prompts. True when it exited with 0.
inline bool runAtTerminal(const QString& passphrase, const QString& program, const QStringList& arguments)
{
    QProcess python;
    python.start(CALIPRA_SYSTEM_PYTHON3,
                 QStringList{QStringLiteral(CALIPRA_TEST_DATA_DIR "/at_terminal.py"), program} + arguments);
    python.write(passphrase.toUtf8());
    python.closeWriteChannel();
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return false;
    }
    return python.exitCode() == 0;
}

// A shell pipeline run at a terminal: `script` with its arguments as $0, $1...
inline bool runShellAtTerminal(const QString& passphrase, const QString& script, const QStringList& arguments)
{
    return runAtTerminal(passphrase, QStringLiteral("sh"), QStringList{QStringLiteral("-c"), script} + arguments);
}

} // namespace calipra

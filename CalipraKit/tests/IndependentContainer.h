/*
 * Runs a Python script as a separate process to seal or open a container, passing the data through
 * files in a temporary folder and the passphrase through standard input.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace calipra {

// Seals or opens `source` with Python's `cryptography` package (data/gcm_container.py, whose modes
// are "seal", "seal-version-1" and "open"); the output, or nothing on failure.
inline std::optional<QByteArray> independentContainer(const QString& mode, const QByteArray& source,
                                                      const QString& passphrase)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    QFile input(folder.filePath("input"));
    if (!input.open(QIODevice::WriteOnly) || input.write(source) != source.size())
        return std::nullopt;
    // Closing flushes the buffered bytes, so the script reads the complete input.
    input.close();
    QProcess python;
    python.start(CALIPRA_SYSTEM_PYTHON3, {QStringLiteral(CALIPRA_TEST_DATA_DIR "/gcm_container.py"), mode,
                                          input.fileName(), folder.filePath("output")});
    python.write(passphrase.toUtf8());
    // Signals end of input; a script that reads to the end would otherwise wait until the timeout.
    python.closeWriteChannel();
    // waitForFinished is also false when the interpreter could not be started.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return std::nullopt;
    }
    QFile output(folder.filePath("output"));
    if (!output.open(QIODevice::ReadOnly))
        return std::nullopt;
    return output.readAll();
}

} // namespace calipra

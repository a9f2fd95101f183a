/*
 * Looks for the library program in two places, beside this executable first, and replaces the
 * running process by the first candidate that is executable. Control comes back to the caller only
 * with a failure's exit code.
 */
#include "LibraryProgram.h"

#include "CliOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace LibraryProgram {
namespace {

// Beside this program in a build folder; where the package installs it otherwise.
QStringList candidatePaths()
{
    const QDir here(QCoreApplication::applicationDirPath());
    return {here.filePath(QStringLiteral("calipra-cli-library")),
            QDir::cleanPath(here.filePath(QStringLiteral(CALIPRA_LIBRARY_PROGRAM_FROM_BIN)))};
}

} // namespace

int handOver(char* const* arguments)
{
    const QStringList candidates = candidatePaths();
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isExecutable())
            continue;
        // A successful execv discards this process's memory and any buffered stdio output with it,
        // so every output stream is flushed first.
        std::fflush(nullptr);
        ::execv(QFile::encodeName(path).constData(), arguments);
        // Reached only when execv failed: the other candidate is not tried after that.
        return failure(QStringLiteral("cannot start %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return failure(QStringLiteral("the program that opens the library is missing (looked for %1); "
                                  "reinstall Calipra")
                       .arg(candidates.join(QStringLiteral(" and "))));
}

} // namespace LibraryProgram

/*
 * Picks the folder to read a model from: a folder named by the environment is returned as it
 * stands, without the sub-folder or a check that it exists, and otherwise the first existing
 * candidate relative to the program wins.
 */
#include "Calipra/Editing/internal/InstalledModelFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace calipra {

QString installedModelFolder(const char* environmentVariable, const QString& subfolder)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // applicationDirPath needs an application object to work from.
    if (QCoreApplication::instance() == nullptr)
        return {};
    // From bin/ (the window, calipra-cli, a build folder) or libexec/calipra/ (the library program).
    const QDir program(QCoreApplication::applicationDirPath());
    QString firstCandidate;
    for (const char* fromProgram : {CALIPRA_MODELS_FROM_PROGRAM}) {
        const QString folder = QDir::cleanPath(program.filePath(QString::fromUtf8(fromProgram)) + u'/' + subfolder);
        if (QDir(folder).exists())
            return folder;
        // Kept so that a path can still be returned when no candidate exists.
        if (firstCandidate.isEmpty())
            firstCandidate = folder;
    }
    return firstCandidate;
}

} // namespace calipra

#include "Calipra/Editing/internal/InstalledModelFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace calipra {

QString installedModelFolder(const char* environmentVariable, const QString& subfolder)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance() == nullptr)
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/calipra/models/")
                           + subfolder);
}

} // namespace calipra

/*
 * Completes a typed file name so that it fits the save dialog's patterns.
 */
#include "Calipra/Views/dialogs/SaveFileName.h"

#include <QDir>
#include <QFileInfo>

namespace calipra::SaveFileName {

QString withExtension(const QString& path, const QStringList& patterns)
{
    // Dropping the star turns "*.pdf" into ".pdf", so "scan.v2" becomes "scan.v2.pdf"; a "*" among
    // the patterns matches any name and leaves it alone.
    static const QLatin1String extensionPattern("*.");
    if (patterns.isEmpty() || !patterns.constFirst().startsWith(extensionPattern)
        || QDir::match(patterns, QFileInfo(path).fileName()))
        return path;
    return path + patterns.constFirst().mid(1);
}

} // namespace calipra::SaveFileName

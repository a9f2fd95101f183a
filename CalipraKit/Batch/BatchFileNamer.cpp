/*
 * Tries the plain name, then numbered ones, against a set of full names, so a.jpg and a.png can
 * both stay plain.
 */
#include "CalipraKit/Batch/BatchFileNamer.h"

namespace calipra {

QString BatchFileNamer::take(const QString& base, const QString& extension)
{
    QString name = base + QLatin1Char('.') + extension;
    for (int k = 2; m_used.contains(name); ++k)
        name = QStringLiteral("%1 (%2).%3").arg(base).arg(k).arg(extension);
    m_used.insert(name);
    return name;
}

} // namespace calipra

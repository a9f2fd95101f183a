/*
 * Builds one translated sentence from the flags that are set, in the fixed order blurry, dark,
 * overexposed.
 */
#include "CalipraKit/Quality/QualityReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace calipra {

QString QualityReport::summary() const
{
    QStringList phrases;
    if (isBlurry)
        phrases.append(QCoreApplication::translate("QualityReport", "looks blurry"));
    if (isDark)
        phrases.append(QCoreApplication::translate("QualityReport", "too dark"));
    if (isBright)
        phrases.append(QCoreApplication::translate("QualityReport", "overexposed"));
    if (phrases.isEmpty())
        return {};
    // A blurry and dark photo reads "This photo looks blurry · too dark — consider retaking."
    return QCoreApplication::translate("QualityReport", "This photo %1 \u2014 consider retaking.")
        .arg(phrases.join(QStringLiteral(" \u00B7 ")));
}

} // namespace calipra

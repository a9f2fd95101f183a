#include "Calipra/App/PluralForms.h"

#include <QCoreApplication>
#include <QTranslator>

namespace calipra::PluralForms {

void install()
{
    static QTranslator english;
    if (!english.isEmpty())
        return;
    // Compiled into the program, so only a faulty build lacks it; texts then read "photo(s)".
    if (!english.load(QStringLiteral(":/i18n/calipra_en.qm"))) {
        qWarning("the English plural catalogue is missing from the program");
        return;
    }
    QCoreApplication::installTranslator(&english);
}

} // namespace calipra::PluralForms

/*
 * Each function hands its count to Qt's translate, which picks the plural form from the installed
 * translators and puts the number in place of %n; without a translation, 3 gives "3 photo(s)".
 */
#include "Calipra/App/CountPhrases.h"

#include <QCoreApplication>

namespace calipra::CountPhrases {

QString photos(int count)
{
    return QCoreApplication::translate("calipra::CountPhrases", "%n photo(s)", nullptr, count);
}

QString patients(int count)
{
    return QCoreApplication::translate("calipra::CountPhrases", "%n patient(s)", nullptr, count);
}

QString aboRecords(int count)
{
    return QCoreApplication::translate("calipra::CountPhrases", "%n ABO record(s)", nullptr, count);
}

QString sheets(int count)
{
    return QCoreApplication::translate("calipra::CountPhrases", "%n sheet(s)", nullptr, count);
}

} // namespace calipra::CountPhrases

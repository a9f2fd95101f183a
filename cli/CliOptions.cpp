/*
 * Takes the first occurrence of a named option out of an argument list together with its value; an
 * absent option counts as success.
 */
#include "CliOptions.h"

bool takeOption(QStringList& arguments, const QString& name, QString& value)
{
    const qsizetype index = arguments.indexOf(name);
    if (index < 0)
        return true;
    if (index + 1 >= arguments.size())
        return false;
    value = arguments[index + 1];
    arguments.remove(index, 2);
    return true;
}

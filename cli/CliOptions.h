#pragma once

#include <QString>
#include <QStringList>

// Removes "NAME VALUE" from the arguments and puts VALUE into value, which otherwise keeps what it
// holds. False when the option is the last argument and so has no value.
bool takeOption(QStringList& arguments, const QString& name, QString& value);

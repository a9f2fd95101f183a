#pragma once

#include <QStringList>

// check [--repair] [--remove-missing]
int runCheck(const QStringList& arguments);

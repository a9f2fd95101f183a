#pragma once

#include <QStringList>

// clinics list | add NAME | rename NAME | use NAME | delete NAME | logo FILE | logo --remove
int runClinics(const QStringList& arguments);

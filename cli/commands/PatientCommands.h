#pragma once

#include <QStringList>

// patients list | add | edit | trash | restore | purge | empty-trash | group
int runPatients(const QStringList& arguments);
// progress [--json]: the progress of every listed patient.
int runProgress(const QStringList& arguments);

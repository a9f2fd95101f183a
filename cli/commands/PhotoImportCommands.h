#pragma once

#include <QStringList>

// import CODE FILE --slot SLOT [--stage S]
int runImport(const QStringList& arguments);
// autosort CODE FILE... [--stage S]
int runAutoSort(const QStringList& arguments);
// import-folder DIR
int runImportFolder(const QStringList& arguments);

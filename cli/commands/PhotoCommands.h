#pragma once

#include <QStringList>

// series CODE [--stage S] [--json]
int runSeries(const QStringList& arguments);
// photo CODE SLOT [--stage S] ACTION... (move TARGET among them)
// photo CODE --unsorted ID [--stage S] assign SLOT|remove
int runPhoto(const QStringList& arguments);
// thumbnail CODE SLOT OUT [--max PX] [--stage S]
int runThumbnail(const QStringList& arguments);

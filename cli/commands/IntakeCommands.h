#pragma once

#include <QStringList>

// strip IN OUT: writes IN's image to OUT without its metadata.
int runStrip(const QStringList& arguments);
// bake FILE QUARTER_TURNS [--flip-h] [--flip-v]: mirrors and turns FILE's pixels in place.
int runBake(const QStringList& arguments);

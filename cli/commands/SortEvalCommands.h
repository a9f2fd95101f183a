/*
 * Declares the command that scores photo sorting against labelled photos.
 */
#pragma once

#include <QStringList>

int runSortEval(const QStringList& arguments);

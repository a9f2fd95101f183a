/*
 * Declares two command entry points that each take their arguments as a string list.
 */
#pragma once

#include <QStringList>

int runSlots(const QStringList& arguments);
int runTemplates(const QStringList& arguments);

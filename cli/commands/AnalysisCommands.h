/*
 * Declares the commands for image quality and import planning, which return exit codes.
 */
#pragma once

#include <QStringList>

int runQuality(const QStringList& arguments);
int runPlan(const QStringList& arguments);

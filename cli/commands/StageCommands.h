#pragma once

#include <QStringList>

// stages list CODE | add CODE | rename CODE OLD NEW | delete CODE STAGE
int runStages(const QStringList& arguments);

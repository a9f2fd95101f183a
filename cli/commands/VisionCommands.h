/*
 * Declares the commands that find faces, classify and anonymise one image.
 */
#pragma once

#include <QStringList>

int runFaces(const QStringList& arguments);
int runClassify(const QStringList& arguments);
int runAnonymise(const QStringList& arguments);

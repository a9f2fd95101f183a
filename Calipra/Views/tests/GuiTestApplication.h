#pragma once

#include "Calipra/App/PluralForms.h"

#include <QApplication>

// Fonts, palettes and painted items need a GUI application, the print dialog a widget one; tests
// share one for the process. It is never destroyed: tearing it down after the font database's
// statics crashes at exit.
inline void ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "calipra_views_tests";
    static char* argv[] = {name, nullptr};
    static const QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
    calipra::PluralForms::install();
}

#pragma once

#include <QCoreApplication>

namespace calipra::testing {

// Scripts and queued results need an application object; the first suite that asks makes one for
// the whole test program.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "calipra_app_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication application(argc, argv);
}

} // namespace calipra::testing

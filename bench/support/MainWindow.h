#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/Views/window/UpdaterController.h"
#include "Calipra/Views/window/WindowLoading.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>

// The application's real main window for benchmarks of the window: loaded as calipra loads it,
// and run headless with the software renderer, as in CI.
namespace calipra::bench::MainWindow {

// The window on the model, loaded into the engine; ends the program when it does not load.
inline QQuickWindow& load(QQmlApplicationEngine& engine, AppModel& model, UpdaterController& updater,
                          QuickPrompter& prompter)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)},
                                 {QStringLiteral("updater"), QVariant::fromValue(&updater)},
                                 {QStringLiteral("prompter"), QVariant::fromValue(&prompter)}});
    QQuickWindow* window = nullptr;
    if (loadWindow(engine, kMainWindowFile).isEmpty())
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window == nullptr) {
        std::fprintf(stderr, "benchmark: the main window does not load\n");
        std::exit(1);
    }
    return *window;
}

// The benchmark program's main: headless and without a GPU unless these are set to show a display.
inline int runHeadless(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace calipra::bench::MainWindow

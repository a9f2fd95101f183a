#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace calipra::bench {

// Runs the registered benchmarks inside an application object, so that the programs find what is
// installed beside them (the face model).
inline int runInApplication(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace calipra::bench

// The main of the model benchmarks: the model's Qt objects want an
// application object before the benchmarks run.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

inline int RunQtBenchmarks(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

// The end of a benchmark's main: Google Benchmark's own options, then every registered case.

#include <benchmark/benchmark.h>

namespace tolva::bench {

inline int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tolva::bench

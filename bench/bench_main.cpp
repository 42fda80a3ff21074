/*
 * Runs the registered benchmarks, or a single trial when given Trial::kOption and a name; an
 * exception from either becomes exit status 1, which makes MeasureProgram throw in the parent.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "trial.h"

int main(int argc, char** argv) try {
    if (argc == 3 && argv[1] == Trial::kOption) {
        Trial::Run(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "zelvane-bench: {}\n", error.what());
    return 1;
}

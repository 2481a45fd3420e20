#pragma once
// Instructions per operation, counted by callgrind and steady under any load:
//     valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no <bench> --benchmark_filter=<row>
// The run does a few iterations only, and callgrind collects inside `counted::run` alone (its
// total, divided by the iterations, is the figure). Natively the macros do nothing.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

namespace counted {

constexpr int kIterations = 5;

// Under callgrind, a row runs kIterations iterations, or `few` when one is long.
inline void iterations(benchmark::internal::Benchmark* b, int few) {
    if (RUNNING_ON_VALGRIND) b->Iterations(few);
}
inline void iterations(benchmark::internal::Benchmark* b) { iterations(b, kIterations); }

template <class F>
void run(F&& op) {
    static const bool started = [] {
        CALLGRIND_START_INSTRUMENTATION;
        return true;
    }();
    (void)started;
    CALLGRIND_TOGGLE_COLLECT;
    op();
    CALLGRIND_TOGGLE_COLLECT;
}

}  // namespace counted

#pragma once
// Instructions per operation, counted by callgrind and steady under any load:
//     valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no <bench> --benchmark_filter=<rows>
// Under callgrind a row does a few iterations only, callgrind collects inside `counted::run`
// alone, and each row's counts are dumped apart at its end (`counted::dump`, a file per row
// named by its part): its total divided by its iterations is the figure. Natively the macros
// do nothing.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

namespace counted {

constexpr int kIterations = 5;

// A row runs for `minTime` seconds natively; under callgrind, `few` iterations.
inline void limit(benchmark::internal::Benchmark* b, double minTime, int few = kIterations) {
    if (RUNNING_ON_VALGRIND) b->Iterations(few);
    else b->MinTime(minTime);
}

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

// The counts collected since the last dump, into a file of their own named after `row`.
inline void dump(const char* row) { CALLGRIND_DUMP_STATS_AT(row); }

}  // namespace counted

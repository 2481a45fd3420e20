// What the route of one request costs: the toolkit's lookup on the calling thread, as the version
// before asked it, beside the same lookup on a thread of its own, waited for in an event loop, as
// each hop asks it now; with no proxy set (the lookup asked twice) and with one set. Natively the
// time of one route; under callgrind its instructions (see Counted.h).
//   bench_route [--benchmark_filter=...]
#include "platform/AppEnv.h"
#include "platform/ProxyRoute.h"

#include "Counted.h"

#include <QCoreApplication>

namespace {
const QUrl kServer(QStringLiteral("http://actualizari.primarie.invalid/version.txt"));
const char* const kSettings[] = {"no proxy", "http_proxy"};

void setUp(benchmark::State& state) {
    qunsetenv("http_proxy");
    if (state.range(0) == 1) qputenv("http_proxy", "http://proxy.primarie.invalid:3128");
    state.SetLabel(kSettings[state.range(0)]);
    // The toolkit's lookup thread starts once per process, not per route.
    http::routeFor(kServer);
}

void BM_RouteHere(benchmark::State& state) {
    setUp(state);
    for (auto _ : state) counted::run([] { benchmark::DoNotOptimize(http::routeFor(kServer)); });
    counted::dump(state.range(0) ? "here, http_proxy" : "here, no proxy");
}

void BM_RouteOffThread(benchmark::State& state) {
    setUp(state);
    for (auto _ : state)
        counted::run([] { benchmark::DoNotOptimize(http::routeWithin(kServer, QDeadlineTimer(60000))); });
    counted::dump(state.range(0) ? "off thread, http_proxy" : "off thread, no proxy");
}

BENCHMARK(BM_RouteHere)->DenseRange(0, 1)->Apply([](auto* b) { counted::limit(b, 1.0); })->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteOffThread)->DenseRange(0, 1)->Apply([](auto* b) { counted::limit(b, 1.0); })->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    appenv::Application<QCoreApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A 200 MB download from a loopback server into a file, with a length, without one and chunked:
// http::request beside the curl program fetching the same answer in the same run. Each row
// reports the CPU time of one download (ours: this process; curl's: its process) and the peak
// memory it took; the end of the run prints ours against curl's.
//   bench_http [--benchmark_filter=...]
#include "platform/AppEnv.h"
#include "platform/Http.h"

#include <benchmark/benchmark.h>

#include "ProcStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr long long kBytes = 200LL * 1024 * 1024;
int port = 0;
QString folder;

enum Framing { Length, NoLength, Chunked };
const char* const kPaths[] = {"/length", "/nolength", "/chunked"};

// Answers requests one after another, each connection one answer of kBytes framed as its path
// says, until it is killed.
[[noreturn]] void serve(int listener) {
    std::signal(SIGPIPE, SIG_IGN);
    static char block[64 * 1024];
    std::memset(block, '#', sizeof block);
    for (;;) {
        const int s = ::accept(listener, nullptr, nullptr);
        if (s < 0) continue;
        std::string request;
        char c;
        while (request.find("\r\n\r\n") == std::string::npos && ::read(s, &c, 1) == 1) request += c;
        const bool chunked = request.find(" /chunked ") != std::string::npos;
        const bool length = request.find(" /length ") != std::string::npos;
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (length) head += "Content-Length: " + std::to_string(kBytes) + "\r\n";
        if (chunked) head += "Transfer-Encoding: chunked\r\n";
        head += "\r\n";
        bool ok = ::write(s, head.data(), head.size()) == ssize_t(head.size());
        for (long long left = kBytes; ok && left > 0;) {
            const size_t n = size_t(std::min<long long>(left, sizeof block));
            if (chunked) {
                char size[32];
                const int k = std::snprintf(size, sizeof size, "%zx\r\n", n);
                ok = ::write(s, size, size_t(k)) == k;
            }
            for (size_t sent = 0; ok && sent < n;) {
                const ssize_t w = ::write(s, block + sent, n - sent);
                ok = w > 0;
                sent += size_t(std::max<ssize_t>(w, 0));
            }
            if (chunked && ok) ok = ::write(s, "\r\n", 2) == 2;
            left -= static_cast<long long>(n);
        }
        if (chunked && ok) ok = ::write(s, "0\r\n\r\n", 5) == 5;
        ::close(s);
    }
}

double cpuSeconds(const rusage& u) {
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double selfCpu() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return cpuSeconds(u);
}

std::map<std::string, double> cpuOf;  // "ours /length" -> CPU seconds of one download

QString url(Framing framing) { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(kPaths[framing])); }

void BM_Ours(benchmark::State& state) {
    const auto framing = Framing(state.range(0));
    double cpu = 0, grown = 0;
    for (auto _ : state) {
        QFile file(folder + QStringLiteral("/ours"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return state.SkipWithError("no file");
        const double before = statusMb("VmRSS");
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        const double start = selfCpu();
        const http::Response r = http::request("GET", QUrl(url(framing)), {10 * 60 * 1000, kBytes}, &file);
        cpu += selfCpu() - start;
        grown = std::max(grown, statusMb("VmHWM") - before);
        if (r.status != 200 || file.size() != kBytes) return state.SkipWithError("download failed");
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["peak_MB"] = grown;
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
    cpuOf[std::string("ours ") + kPaths[framing]] = cpu / double(state.iterations());
}

void BM_CurlProgram(benchmark::State& state) {
    const auto framing = Framing(state.range(0));
    double cpu = 0, peak = 0;
    const QByteArray out = QFile::encodeName(folder + QStringLiteral("/curl")), address = url(framing).toLatin1();
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execlp("curl", "curl", "-s", "-o", out.constData(), address.constData(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        rusage u{};
        ::wait4(child, &status, 0, &u);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || QFile(QString::fromLocal8Bit(out)).size() != kBytes)
            return state.SkipWithError("curl failed");
        cpu += cpuSeconds(u);
        peak = std::max(peak, double(u.ru_maxrss) / 1024.0);
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["peak_MB"] = peak;  // the whole curl process's resident set at its peak
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
    cpuOf[std::string("curl ") + kPaths[framing]] = cpu / double(state.iterations());
}

BENCHMARK(BM_Ours)->DenseRange(Length, Chunked)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlProgram)->DenseRange(Length, Chunked)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 1;
    port = ntohs(address.sin_port);
    // The server forks before anything of Qt exists; its CPU is neither ours nor curl's.
    const pid_t server = ::fork();
    if (server == 0) serve(listener);
    ::close(listener);

    appenv::Application<QCoreApplication> app(argc, argv);
    QTemporaryDir dir;
    folder = dir.path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);

    for (const char* path : kPaths) {
        const auto ours = cpuOf.find(std::string("ours ") + path), curl = cpuOf.find(std::string("curl ") + path);
        if (ours != cpuOf.end() && curl != cpuOf.end() && curl->second > 0)
            std::printf("%s: CPU ours %.3f s, curl %.3f s, ours/curl %.2f\n", path, ours->second, curl->second,
                        ours->second / curl->second);
    }
    return 0;
}

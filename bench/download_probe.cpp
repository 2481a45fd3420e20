// Peak memory of one program download of the update channel, from a local server in a process
// of its own that sends the given number of bytes, without a length unless asked. Prints the
// resident set before the download and its peak, in MB, and what the download gave.
//   download_probe <megabytes> [--length]
#include "core/Globals.h"
#include "core/Update.h"
#include "platform/AppEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A field of /proc/self/status ("VmRSS", "VmHWM") in MB.
double statusMb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Answers one request on `listener` with `bytes` bytes, then ends; a client that leaves ends it too.
[[noreturn]] void serve(int listener, long long bytes, bool length) {
    std::signal(SIGPIPE, SIG_IGN);
    const int s = ::accept(listener, nullptr, nullptr);
    if (s < 0) std::_Exit(1);
    std::string request;
    char c;
    while (request.find("\r\n\r\n") == std::string::npos && ::read(s, &c, 1) == 1) request += c;
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (length) head += "Content-Length: " + std::to_string(bytes) + "\r\n";
    head += "\r\n";
    if (::write(s, head.data(), head.size()) < 0) std::_Exit(0);
    static char block[64 * 1024];
    std::memset(block, '#', sizeof block);
    for (long long left = bytes; left > 0;) {
        const ssize_t n = ::write(s, block, size_t(std::min<long long>(left, sizeof block)));
        if (n <= 0) break;
        left -= n;
    }
    ::close(s);
    std::_Exit(0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: download_probe <megabytes> [--length]\n");
        return 2;
    }
    const long long bytes = std::atoll(argv[1]) * 1024 * 1024;
    const bool length = argc > 2 && std::strcmp(argv[2], "--length") == 0;

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 1;
    // The server forks before anything of Qt exists, so none of its memory counts here.
    const pid_t server = ::fork();
    if (server == 0) serve(listener, bytes, length);
    ::close(listener);

    appenv::Application<QCoreApplication> app(argc, argv);
    QTemporaryDir folder;
    ServerActualizare = QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));

    const double baseline = statusMb("VmRSS");
    QSaveFile file(folder.filePath(QStringLiteral("new")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return 1;
    const http::Response r = update::Fetch(update::ProgramUrl(), update::Download::Program, &file);
    const bool kept = r.status == 200 && file.commit();
    const double peak = statusMb("VmHWM");
    ::waitpid(server, nullptr, 0);

    std::printf("%lld MB %s: baseline %.1f MB, peak %.1f MB (+%.1f MB), status %d, %s\n", bytes / (1024 * 1024),
                length ? "with a length" : "without a length", baseline, peak, peak - baseline, r.status,
                kept ? qPrintable(QStringLiteral("kept %1 bytes").arg(QFileInfo(file.fileName()).size()))
                     : "refused, nothing kept");
    return 0;
}

// Peak memory of one program download of the update channel, from a local server in a process
// of its own that sends the given number of bytes, without a length unless asked, directly or
// behind a redirect to another port; or of the font's download and check (DownloadFont), the
// bytes served as the font. Prints the resident set before the download and its peak, in MB,
// and what the download gave.
//   download_probe <megabytes> [--length] [--redirect] [--font]
#include "core/FontDownload.h"
#include "core/Globals.h"
#include "core/Seams.h"
#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"

#include "ProcStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Reads one request on a connection of `listener`; the connection, or -1.
int acceptRequest(int listener) {
    const int s = ::accept(listener, nullptr, nullptr);
    if (s < 0) return -1;
    std::string request;
    char c;
    while (request.find("\r\n\r\n") == std::string::npos && ::read(s, &c, 1) == 1) request += c;
    return s;
}

// Answers one request on `listener` with `bytes` bytes, then ends; a client that leaves ends it
// too. With `elsewhere` (>= 0) the first answer is a redirect to that listener's port, which
// then sends the bytes.
[[noreturn]] void serve(int listener, int elsewhere, long long bytes, bool length) {
    std::signal(SIGPIPE, SIG_IGN);
    int s = acceptRequest(listener);
    if (s < 0) std::_Exit(1);
    if (elsewhere >= 0) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        ::getsockname(elsewhere, reinterpret_cast<sockaddr*>(&address), &size);
        const std::string moved = "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))
                                  + "/elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        if (::write(s, moved.data(), moved.size()) < 0) std::_Exit(0);
        ::close(s);
        s = acceptRequest(elsewhere);
        if (s < 0) std::_Exit(1);
    }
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

// A listening socket on the loopback interface; -1 when none could be made.
int listenLocally() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 1) != 0)
        return -1;
    return listener;
}

int portOf(int listener) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: download_probe <megabytes> [--length] [--redirect] [--font]\n");
        return 2;
    }
    const long long bytes = std::atoll(argv[1]) * 1024 * 1024;
    bool length = false, redirect = false, font = false;
    for (int i = 2; i < argc; ++i) {
        length = length || std::strcmp(argv[i], "--length") == 0;
        redirect = redirect || std::strcmp(argv[i], "--redirect") == 0;
        font = font || std::strcmp(argv[i], "--font") == 0;
    }

    const int listener = listenLocally(), elsewhere = redirect ? listenLocally() : -1;
    if (listener < 0 || (redirect && elsewhere < 0)) return 1;
    const int port = portOf(listener);
    // The server forks before anything of Qt exists, so none of its memory counts here.
    const pid_t server = ::fork();
    if (server == 0) serve(listener, elsewhere, bytes, length);
    ::close(listener);
    if (elsewhere >= 0) ::close(elsewhere);

    // The font is checked by the font database, which needs the GUI application.
    if (font && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (font) app = std::make_unique<appenv::Application<QGuiApplication>>(argc, argv);
    else app = std::make_unique<appenv::Application<QCoreApplication>>(argc, argv);
    QTemporaryDir folder;
    const auto programFolder = appenv::testing::useProgramFolder(folder.path());
    const auto userFonts = core::testing::useUserFontFolder(folder.filePath(QStringLiteral("fonts")));
    ServerActualizare = QStringLiteral("http://127.0.0.1:%1").arg(port);

    const double baseline = statusMb("VmRSS");
    QString outcome;
    if (font) {
        DownloadFont();
        const QFileInfo kept(folder.filePath(QStringLiteral("Acte/MTCORSVA.TTF")));
        outcome = kept.exists() ? QStringLiteral("kept %1 bytes").arg(kept.size()) : QStringLiteral("refused, nothing kept");
    } else {
        QSaveFile file(folder.filePath(QStringLiteral("new")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return 1;
        const http::Response r = update::Fetch(update::ProgramUrl(), update::Download::Program, &file);
        outcome = r.status == 200 && file.commit()
                      ? QStringLiteral("kept %1 bytes").arg(QFileInfo(file.fileName()).size())
                      : QStringLiteral("refused, nothing kept (status %1)").arg(r.status);
    }
    const double peak = statusMb("VmHWM");
    ::waitpid(server, nullptr, 0);

    std::printf("%lld MB %s%s%s: baseline %.1f MB, peak %.1f MB (+%.1f MB), %s\n", bytes / (1024 * 1024),
                font ? "font" : "program", length ? " with a length" : " without a length",
                redirect ? " behind a redirect" : "", baseline, peak, peak - baseline, qPrintable(outcome));
    return 0;
}

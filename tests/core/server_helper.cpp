// The update channel's test server in a process of its own, so that nothing it holds or sends
// counts with the memory of the program that downloads from it. It serves the bytes of one file
// at one path and prints its address; once its input is closed it prints the requests it had,
// one a line, and ends. With --tls it serves https with that certificate and key (PEM).
//   server_helper PATH BODY-FILE [--no-length] [--tls CERT-FILE KEY-FILE]
#include "../fixtures/HttpTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QFile body(args.value(1));
    const qsizetype tls = args.indexOf(QStringLiteral("--tls"));
    QFile certificate(args.value(tls + 1)), key(args.value(tls + 2));
    if (args.size() < 2 || !body.open(QIODevice::ReadOnly)
        || (tls >= 0 && (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)))) {
        std::fprintf(stderr, "usage: server_helper PATH BODY-FILE [--no-length] [--tls CERT-FILE KEY-FILE]\n");
        return 2;
    }
    std::unique_ptr<HttpTestServer> served = tls >= 0 ? std::make_unique<HttpTestServer>(certificate.readAll(), key.readAll())
                                                      : std::make_unique<HttpTestServer>();
    HttpTestServer& server = *served;
    server.serve(args.at(0), {200, body.readAll(), !args.contains(QStringLiteral("--no-length"))});
    std::printf("%s\n", qPrintable(server.address()));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) > 0) return;
        input.setEnabled(false);
        for (const QString& request : std::as_const(server.requests)) std::printf("%s\n", qPrintable(request));
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

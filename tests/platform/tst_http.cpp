// The HTTP client: what a request looks like on the wire, which answers count as none, redirects,
// the caps on size and time, the sink, https, proxies at each hop and logins, a proxy lookup
// that never ends, both address families, and the memory a large download takes.
#include "fixtures/TestMain.h"
#include "core/UpdateProcess.h"
#include "fixtures/HttpTestServer.h"
#include "fixtures/ProxySettings.h"

#include "platform/Http.h"
#include "platform/Seams.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {
constexpr int kDeadlineMs = 60000;  // rows not about time never come near it
constexpr qint64 kCap = 1 << 20;
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// The certificates of the https rows and their keys, in tests/fixtures, made once, valid from 2020
// on (openssl req -x509 cannot date a certificate back), with
//   openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost
//     -keyout localhost-key.pem -out req.pem
//   openssl ca -batch -config ca.cnf -selfsign -keyfile localhost-key.pem -in req.pem
//     -startdate 20200101000000Z -enddate 21200101000000Z -notext -out localhost-cert.pem
// where ca.cnf names an empty index.txt, a serial file, default_md sha256, a policy asking only
// commonName, and the extensions basicConstraints=critical,CA:TRUE, subjectKeyIdentifier=hash,
// subjectAltName=IP:127.0.0.1,DNS:localhost; and the same for othername (CN and subjectAltName
// DNS:other.invalid).
QString fixture(const QString& name) { return QStringLiteral(ZV_CERT_DIR "/") + name; }

// An answer as a server writes it: the status line, a header that tells the final answer from an
// interim one, the given header lines ("Name: value\r\n" each) and the body.
QByteArray answer(const QByteArray& status, const QByteArray& headers, const QByteArray& body = {}) {
    return "HTTP/1.1 " + status + "\r\nX-Served: final\r\n" + headers + "\r\n" + body;
}

// A sink that takes at most `perCall` bytes a write and fails every write once it has taken
// `failAfter`; it keeps what it took when `keep` says so. A slow one stops a while on its first
// write, as a busy disk may, which is when a client that reads ahead of its sink shows it.
class Sink : public QIODevice {
public:
    Sink(qint64 perCall, qint64 failAfter, bool keep) : perCall_(perCall), failAfter_(failAfter), keep_(keep) {
        open(QIODevice::WriteOnly);
    }
    QByteArray kept;
    qint64 taken = 0;
    int firstWriteMs = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (const int ms = std::exchange(firstWriteMs, 0); ms > 0) QThread::msleep(ms);
        if (taken >= failAfter_) return -1;
        const qint64 n = std::min({len, perCall_, failAfter_ - taken});
        if (keep_) kept.append(data, n);
        taken += n;
        return n;
    }

private:
    qint64 perCall_, failAfter_;
    bool keep_;
};

http::Response get(const QString& url, qint64 cap = kCap, QIODevice* sink = nullptr, int deadlineMs = kDeadlineMs) {
    return http::request("GET", QUrl(url), {deadlineMs, cap}, sink);
}

// No answer: nothing of what came is kept.
void verifyNoAnswer(const http::Response& r) {
    QCOMPARE(r.status, 0);
    QVERIFY(r.headers.isEmpty());
    QCOMPARE(r.body, QByteArray());
}

// The value of the header `name` in each request, empty where it has none.
QByteArrayList sent(const QList<QByteArray>& requests, const QByteArray& name) {
    QByteArrayList values;
    for (const QByteArray& raw : requests) {
        QByteArray value;
        for (const QByteArray& line : raw.left(raw.indexOf("\r\n\r\n")).split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':')) value = line.mid(name.size() + 1).trimmed();
        values << value;
    }
    return values;
}

// A login message of the NTLM exchange, as sent after "NTLM ": its type (1 to 3), 0 when it is none.
int ntlmType(const QByteArray& value) {
    if (!value.startsWith("NTLM ")) return 0;
    const QByteArray m = QByteArray::fromBase64(value.mid(5));
    return m.size() >= 12 && m.startsWith(QByteArray("NTLMSSP\0", 8)) ? m[8] : 0;
}

// The challenge of the NTLM exchange: the signature, type 2, no target name, the flags (Unicode,
// NTLM) and the server's nonce.
QByteArray ntlmChallenge() {
    QByteArray m("NTLMSSP\0", 8);
    m += QByteArray::fromHex("02000000" "0000000000000000" "01820000" "0123456789abcdef");
    return "NTLM " + m.toBase64();
}

// A Digest answer's fields (name="value" or name=value, comma separated).
QHash<QByteArray, QByteArray> digestFields(const QByteArray& value) {
    QHash<QByteArray, QByteArray> fields;
    static const QRegularExpression field("(\\w+)=(?:\"([^\"]*)\"|([^,\\s]*))");
    for (auto it = field.globalMatch(QString::fromLatin1(value)); it.hasNext();) {
        const auto m = it.next();
        fields.insert(m.captured(1).toLatin1(), (m.captured(2) + m.captured(3)).toLatin1());
    }
    return fields;
}

QByteArray md5(const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); }

// A listener on ::1 whose queue is full: a connection to it is never answered, as on a network
// where the IPv6 route is dead.
class DeadListener {
public:
    explicit DeadListener(quint16 port) {
        fd_ = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        sockaddr_in6 at{};
        at.sin6_family = AF_INET6;
        at.sin6_addr = in6addr_loopback;
        at.sin6_port = htons(port);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
        ok_ = bound_ && ::listen(fd_, 0) == 0;
        // One connection fills the queue once it is made; those after it wait for an answer
        // that never comes, as the client's will.
        for (int i = 0; ok_ && i < 3; ++i) {
            const int c = ::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            fillers_.push_back(c);
            ::connect(c, reinterpret_cast<sockaddr*>(&at), sizeof at);
            if (i == 0) {
                pollfd p{c, POLLOUT, 0};
                for (int tries = 0; tries < 10000 && ::poll(&p, 1, 10) == 0; ++tries) {}
                ok_ = (p.revents & POLLOUT) != 0;
            }
        }
    }
    ~DeadListener() {
        for (int c : fillers_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    bool bound() const { return bound_; }  // false where this machine has no IPv6 loopback
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool bound_ = false, ok_ = false;
    std::vector<int> fillers_;
};
// A proxy on the loopback interface that logs each request line: a plain request it answers
// itself (with the answer set for it in `answers`, else "through the proxy"), a CONNECT it tunnels
// to the loopback port asked for.
class TunnelProxy {
public:
    TunnelProxy() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
            }
        });
    }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(server_.serverPort()); }
    QStringList requests;  // "GET http://...", "CONNECT host:port"
    QHash<QString, QByteArray> answers;  // by request line

private:
    void read(QTcpSocket* s) {
        if (s->property("tunnel").toBool()) return;
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
        const QByteArray rest = buf.mid(end + 4);
        buffers_.remove(s);
        requests << QString::fromLatin1(line.value(0) + ' ' + line.value(1));
        if (line.value(0) != "CONNECT") {
            s->write(answers.value(requests.constLast(),
                                   answer("200 OK", "Content-Length: 17\r\nConnection: close\r\n", "through the proxy")));
            s->disconnectFromHost();
            return;
        }
        s->setProperty("tunnel", true);
        auto* up = new QTcpSocket(s);
        QObject::connect(up, &QTcpSocket::connected, s, [s, up, rest] {
            s->write("HTTP/1.1 200 Connection established\r\n\r\n");
            up->write(rest + s->readAll());
            QObject::connect(s, &QTcpSocket::readyRead, up, [s, up] { up->write(s->readAll()); });
            QObject::connect(up, &QTcpSocket::readyRead, s, [s, up] { s->write(up->readAll()); });
        });
        QObject::connect(up, &QTcpSocket::disconnected, s, &QTcpSocket::disconnectFromHost);
        QObject::connect(s, &QTcpSocket::disconnected, up, &QTcpSocket::disconnectFromHost);
        up->connectToHost(QHostAddress::LocalHost, quint16(line.value(1).mid(line.value(1).lastIndexOf(':') + 1).toUInt()));
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace

class TestHttp : public QObject {
    Q_OBJECT

    seam::Restore trusted_;

    // The https rows' trust in `certificate`, as the system's store would hold it.
    void trust(const QString& certificate) { trusted_ = http::testing::useAuthorities(fixture(certificate)); }

private slots:
    void cleanup() { trusted_.reset(); }

    // The request's head as it reaches the server, and nothing after it.
    void requestHead_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");     // after the server's address
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("GET with a query") << QByteArray("GET") << "/a/b?x=1&y=%2F" << QByteArray("/a/b?x=1&y=%2F");
        QTest::newRow("POST to the bare address") << QByteArray("POST") << "" << QByteArray("/");
        QTest::newRow("escaped path, the fragment kept back") << QByteArray("GET") << "/a%20b/c#part" << QByteArray("/a%20b/c");
    }
    void requestHead() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, target);
        HttpTestServer server;
        server.serve(QString::fromLatin1(target), {200, "ok"});
        const http::Response r = http::request(method, QUrl(server.address() + path), {kDeadlineMs, kCap});
        QCOMPARE(r.status, 200);
        QCOMPARE(server.rawRequests.size(), 1);
        const QByteArray raw = server.rawRequests.constFirst();
        const qsizetype end = raw.indexOf("\r\n\r\n");
        QVERIFY(end > 0);
        QCOMPARE(raw.mid(end + 4), QByteArray());  // no body
        QList<QByteArray> lines = raw.left(end + 2).split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        for (QByteArray& line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            line.chop(1);
        }
        QCOMPARE(lines.takeFirst(), method + ' ' + target + " HTTP/1.1");
        const QUrl at(server.address());
        const QList<std::pair<QByteArray, QByteArrayList>> expected = {
            {"host", {"127.0.0.1:" + QByteArray::number(at.port())}},
            {"content-length", method == "POST" ? QByteArrayList{"0"} : QByteArrayList{}},
            {"content-type", {}},
            {"accept-encoding", {"identity"}},
            {"user-agent", {"Mozilla/5.0"}},
        };
        for (const auto& [name, values] : expected) {
            QByteArrayList found;
            for (const QByteArray& line : std::as_const(lines))
                if (const qsizetype colon = line.indexOf(':'); line.left(colon).trimmed().toLower() == name)
                    found << line.mid(colon + 1).trimmed();
            QCOMPARE(found, values);
        }
    }

    // Answers written as they go on the wire, each taken once into the Response and once into a
    // sink: what counts as the body, and what as no answer at all.
    void answers_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("keepOpen");  // the server leaves the connection open after it
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("toSink");
        QTest::addColumn<int>("status");  // 0: no answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("untouched");

        const QByteArray gzipHello = QByteArray::fromHex("1f8b0800000000000203cb48cdc9c90700 86a6103605000000");
        const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
        const QByteArray letters = "abcdefghijklmnopqrstuvwxyz";
        const struct {
            const char* name;
            QByteArray raw;
            bool keepOpen;
            qint64 cap;
            int status;
            QByteArray body;
            bool untouched = false;  // the sink is never written
        } rows[] = {
            {"length ends the body", answer("200 OK", "Content-Length: 5\r\n", "hello, and more"), true, kCap, 200, "hello"},
            {"closed before the length", answer("200 OK", "Content-Length: 10\r\n", "hello"), false, kCap, 0, ""},
            {"identity coding with a length", answer("200 OK", "Transfer-Encoding: identity\r\nContent-Length: 5\r\n", "hello"),
             false, kCap, 200, "hello"},
            {"chunked", answer("200 OK", chunked, "5\r\nhello\r\n1A\r\n" + letters + "\r\n0\r\n\r\n"), true, kCap, 200,
             "hello" + letters},
            {"chunked, with a trailer", answer("200 OK", chunked, "5\r\nhello\r\n0\r\nX-Trailer: t\r\n\r\n"), true, kCap, 200,
             "hello"},
            {"chunked, a trailer posing as a head",
             answer("200 OK", chunked, "5\r\nhello\r\n0\r\nHTTP/1.1 200: OK\r\nX-Served: trailer\r\n\r\n"), true, kCap, 200,
             "hello"},
            {"closed before the last chunk", answer("200 OK", chunked, "5\r\nhello\r\n"), false, kCap, 0, ""},
            {"no length, body until closed", answer("200 OK", "", "hello"), false, kCap, 200, "hello"},
            {"gzip content, decoded",
             answer("200 OK", "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(gzipHello.size()) + "\r\n",
                    gzipHello),
             true, kCap, 200, "hello"},
            {"404 with its page", answer("404 Not Found", "Content-Length: 9\r\n", "not found"), true, kCap, 404, "not found"},
            {"500, body until closed", answer("500 Internal Server Error", "", "broken"), false, kCap, 500, "broken"},
            // Refused on its length alone: not a byte of it is taken.
            {"length over the cap", answer("200 OK", "Content-Length: 6\r\n", "hello"), true, 5, 0, "", true},
            {"length at the cap", answer("200 OK", "Content-Length: 5\r\n", "hello"), true, 5, 200, "hello"},
            {"chunked past the cap", answer("200 OK", chunked, "3\r\nhel\r\n3\r\nlo!\r\n0\r\n\r\n"), false, 5, 0, ""},
            {"chunked at the cap", answer("200 OK", chunked, "3\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n"), true, 5, 200, "hello"},
            {"until closed, past the cap", answer("200 OK", "", "hello!"), false, 5, 0, ""},
            {"until closed, at the cap", answer("200 OK", "", "hello"), false, 5, 200, "hello"},
            // Two lengths leave the body's end to a guess.
            {"two lengths", answer("200 OK", "Content-Length: 5\r\nContent-Length: 6\r\n", "hello!"), true, kCap, 0, "", true},
            {"a list of two lengths", answer("200 OK", "Content-Length: 5, 6\r\n", "hello!"), true, kCap, 0, "", true},
            {"the same length twice", answer("200 OK", "Content-Length: 5\r\nContent-Length: 5\r\n", "hello"), true, kCap,
             200, "hello"},
            // One bound on all the header lines of the hop: a large head is taken, and an interim
            // head does not start the count again.
            {"a head of 61 KB", answer("200 OK", "X-Pad: " + QByteArray(61 * 1024, 'p') + "\r\nContent-Length: 5\r\n", "hello"),
             true, kCap, 200, "hello"},
            {"an interim head and the head past 64 KB together",
             "HTTP/1.1 103 Early Hints\r\nX-Pad: " + QByteArray(40 * 1024, 'p') + "\r\n\r\n"
                 + answer("200 OK", "X-Pad: " + QByteArray(30 * 1024, 'p') + "\r\nContent-Length: 5\r\n", "hello"),
             true, kCap, 0, "", true},
        };
        for (const auto& row : rows)
            for (const bool toSink : {false, true})
                QTest::addRow("%s%s", row.name, toSink ? ", into a sink" : "")
                    << row.raw << row.keepOpen << row.cap << toSink << row.status << row.body << row.untouched;
    }
    void answers() {
        QFETCH(QByteArray, raw);
        QFETCH(bool, keepOpen);
        QFETCH(qint64, cap);
        QFETCH(bool, toSink);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, untouched);
        HttpTestServer server;
        server.serve("/a", {.raw = raw, .keepOpen = keepOpen});
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const http::Response r = get(server.address() + "/a", cap, toSink ? &sink : nullptr);
        if (untouched) QCOMPARE(sink.data(), QByteArray());
        if (!status) return verifyNoAnswer(r);
        QCOMPARE(r.status, status);
        QCOMPARE(r.header("x-served"), QByteArray("final"));
        // The headers are the head's: no trailer.
        QCOMPARE(r.header("x-trailer"), QByteArray());
        QCOMPARE(r.body, toSink ? QByteArray() : body);
        QCOMPARE(sink.data(), toSink ? body : QByteArray());
    }

    // Redirects along a chain of `hops` at /dir/r1, /dir/r2, ..., the last of them to `location`;
    // the answers at the end of it give their path as their body.
    void redirects_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("redirect");
        QTest::addColumn<int>("hops");
        QTest::addColumn<QByteArray>("location");  // "{port}" stands for the server's port
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("requests");

        for (const int redirect : {301, 302, 303})
            QTest::addRow("%d turns POST into GET", redirect) << QByteArray("POST") << redirect << 1 << QByteArray("/done")
                                                              << 200 << QByteArray("/done")
                                                              << QStringList{"POST /dir/r1", "GET /done"};
        for (const int redirect : {307, 308})
            QTest::addRow("%d keeps the method", redirect) << QByteArray("POST") << redirect << 1 << QByteArray("/done")
                                                           << 200 << QByteArray("/done")
                                                           << QStringList{"POST /dir/r1", "POST /done"};
        QTest::newRow("relative location") << QByteArray("GET") << 302 << 1 << QByteArray("done?x=1") << 200
                                           << QByteArray("/dir/done?x=1") << QStringList{"GET /dir/r1", "GET /dir/done?x=1"};
        QTest::newRow("absolute location") << QByteArray("GET") << 302 << 1 << QByteArray("http://127.0.0.1:{port}/done") << 200
                                           << QByteArray("/done") << QStringList{"GET /dir/r1", "GET /done"};
        // Spaces in it encoded, as the library does when it follows.
        QTest::newRow("location with spaces") << QByteArray("GET") << 302 << 1 << QByteArray("/sp ace?x=a b") << 200
                                              << QByteArray("/sp%20ace?x=a+b") << QStringList{"GET /dir/r1", "GET /sp%20ace?x=a+b"};
        QTest::newRow("without a location") << QByteArray("GET") << 302 << 1 << QByteArray() << 302 << QByteArray()
                                            << QStringList{"GET /dir/r1"};
        QTest::newRow("location not http") << QByteArray("GET") << 302 << 1 << QByteArray("ftp://127.0.0.1:{port}/done") << 0
                                           << QByteArray() << QStringList{"GET /dir/r1"};
        QStringList chain;
        for (int i = 1; i <= 51; ++i) chain << QStringLiteral("GET /dir/r%1").arg(i);
        QTest::newRow("50 hops") << QByteArray("GET") << 302 << 50 << QByteArray("/done") << 200 << QByteArray("/done")
                                 << chain.mid(0, 50) + QStringList{"GET /done"};
        QTest::newRow("51 hops") << QByteArray("GET") << 302 << 51 << QByteArray("/done") << 0 << QByteArray() << chain;
    }
    void redirects() {
        QFETCH(QByteArray, method);
        QFETCH(int, redirect);
        QFETCH(int, hops);
        QFETCH(QByteArray, location);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, requests);
        HttpTestServer server;
        location.replace("{port}", QByteArray::number(QUrl(server.address()).port()));
        for (int i = 1; i <= hops; ++i)
            server.serve(QStringLiteral("/dir/r%1").arg(i),
                         {.status = redirect, .location = i < hops ? "/dir/r" + QByteArray::number(i + 1) : location});
        for (const char* end : {"/done", "/dir/done?x=1", "/sp%20ace?x=a+b"}) server.serve(end, {200, end});
        const http::Response r = http::request(method, QUrl(server.address() + "/dir/r1"), {kDeadlineMs, kCap});
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
        QCOMPARE(server.requests, requests);
        // The headers are the last answer's alone.
        if (status == 200) QCOMPARE(r.header("location"), QByteArray());
    }

    // A server too slow for the deadline, whatever the machine's load: the rest never comes in
    // time, or the redirects alone take longer than it.
    void deadline_data() {
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<int>("hops");  // redirects before it, each trickling its head
        const QByteArray large(64 * 1024, 'x');  // at a byte every 50 ms, most of an hour
        QTest::newRow("body trickles") << HttpTestServer::Reply{200, large, true, 50} << 0;
        QTest::newRow("body without a length trickles") << HttpTestServer::Reply{200, large, false, 50} << 0;
        QTest::newRow("head trickles") << HttpTestServer::Reply{.trickleMs = 50, .raw = answer("200 OK", "X-Pad: " + large)}
                                       << 0;
        QTest::newRow("no answer at all") << HttpTestServer::Reply{.raw = "", .keepOpen = true} << 0;
        QTest::newRow("redirects, each within the deadline") << HttpTestServer::Reply{200, "done"} << 6;
    }
    void deadline() {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(int, hops);
        constexpr int kShortMs = 2000;
        HttpTestServer server;
        // About 0.6 s each at a byte every 10 ms: all of them, 3.6 s.
        for (int i = 1; i <= hops; ++i)
            server.serve(QStringLiteral("/slow/%1").arg(i),
                         {.trickleMs = 10,
                          .raw = "HTTP/1.1 302 Found\r\nLocation: /slow/" + QByteArray::number(i + 1)
                                 + "\r\nContent-Length: 0\r\n\r\n"});
        server.serve(QStringLiteral("/slow/%1").arg(hops + 1), reply);
        verifyNoAnswer(get(server.address() + "/slow/1", kCap, nullptr, kShortMs));
    }

    // A chunked answer whose trailer never ends, sent as fast as it is taken: given up on well
    // before its deadline, with memory flat meanwhile, whatever its lines look like.
    void endlessTrailer_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("header lines") << "X-Trailer: " + QByteArray(50, 't') + "\r\n";
        QTest::newRow("lines posing as a head") << QByteArray("HTTP/1.1 200: OK\r\n");
    }
    void endlessTrailer() {
        QFETCH(QByteArray, line);
        constexpr int kShortMs = 3000;
        QByteArray lines;
        while (lines.size() < 64 * 1024) lines += line;
        HttpTestServer server;
        server.serve("/a", {.raw = answer("200 OK", "Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n"), .endless = lines});
        const qint64 before = memoryKb("VmRSS");
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        const http::Response r = get(server.address() + "/a", kCap, nullptr, kShortMs);
        const qint64 took = clock.elapsed(), grown = memoryKb("VmHWM") - before;
        verifyNoAnswer(r);
        // Its deadline, and what a loaded machine may add to it.
        QVERIFY2(took < kShortMs + 5000, qPrintable(QString("%1 ms").arg(took)));
        if (kMemoryTells) QVERIFY2(grown < 6 * 1024, qPrintable(QString("%1 kB more at the peak").arg(grown)));
    }

    // The proxy an office sets in its environment: a plain request goes to it whole, address and
    // all; its user and password go only once the proxy asks, in the scheme it asks for.
    void proxy_data() {
        QTest::addColumn<QByteArray>("userInfo");  // in http_proxy, before the proxy's address
        QTest::addColumn<QByteArray>("scheme");    // the login the proxy asks for, empty: none
        QTest::newRow("open proxy") << QByteArray() << QByteArray();
        QTest::newRow("password kept until the proxy asks") << QByteArray("birou:par%40la") << QByteArray("Basic");
        QTest::newRow("NTLM") << QByteArray("birou:par%40la") << QByteArray("NTLM");
    }
    void proxy() {
        QFETCH(QByteArray, userInfo);
        QFETCH(QByteArray, scheme);
        HttpTestServer proxy;
        const QString target = QStringLiteral("http://actualizari.primarie.invalid:8080/a?x=1");
        const HttpTestServer::Reply through{200, "through the proxy"};
        const auto asks = [](const QByteArray& challenge) {
            return HttpTestServer::Reply{
                .raw = answer("407 Proxy Authentication Required",
                              "Proxy-Authenticate: " + challenge + "\r\nContent-Length: 6\r\n", "log in"),
                .keepOpen = true};
        };
        HttpTestServer::Reply first = through;
        if (scheme == "Basic") {
            first = asks("Basic realm=\"birou\"");
            first.onRequest = [&] { proxy.serve(target, through); };
        } else if (scheme == "NTLM") {
            // The three messages on one connection: the client's offer, the proxy's challenge,
            // the client's answer, which the proxy takes.
            first = asks("NTLM");
            first.onRequest = [&] {
                HttpTestServer::Reply challenge = asks(ntlmChallenge());
                challenge.onRequest = [&] { proxy.serve(target, through); };
                proxy.serve(target, challenge);
            };
        }
        proxy.serve(target, first);
        const QUrl at(proxy.address());
        const QByteArray setting = "http://" + (userInfo.isEmpty() ? QByteArray() : userInfo + '@') + "127.0.0.1:"
                                   + QByteArray::number(at.port());
        const ProxyEnvironment environment({"http_proxy=" + setting});
        const http::Response r = get(target);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("through the proxy"));
        const QByteArrayList logins = sent(proxy.rawRequests, "Proxy-Authorization");
        QCOMPARE(proxy.requests, QStringList(logins.size(), "GET " + target));
        QVERIFY(proxy.rawRequests.value(0).contains("\r\nHost: actualizari.primarie.invalid:8080\r\n"));
        if (scheme.isEmpty()) QCOMPARE(logins, QByteArrayList{""});
        if (scheme == "Basic") QCOMPARE(logins, QByteArrayList({"", "Basic " + QByteArray("birou:par@la").toBase64()}));
        if (scheme == "NTLM") {
            QCOMPARE(logins.size(), 3);
            QCOMPARE(logins[0], QByteArray());
            QCOMPARE(ntlmType(logins[1]), 1);
            QCOMPARE(ntlmType(logins[2]), 3);
            // The answer names the user (in UTF-16, as the challenge asked).
            const QByteArray user = QByteArray("b\0i\0r\0o\0u\0", 10);
            QVERIFY(QByteArray::fromBase64(logins[2].mid(5)).contains(user));
        }
    }

    // Which proxy a request takes, as the system's settings name it: the toolkit's reading of
    // them, and the forms libcurl reads beside it. The server's name is known to no
    // resolver: the proxy finds the server, or the test's list of addresses does.
    void proxyAsTheSystemSets_data() {
        QTest::addColumn<QByteArrayList>("settings");  // "{proxy}": the proxy's host:port, "{server}": the server's
        QTest::addColumn<QString>("scheme");           // the server's
        QTest::addColumn<bool>("through");             // the request goes through the proxy
        const QByteArray proxy = "http_proxy=http://{proxy}";
        QTest::newRow("HTTP_PROXY alone") << QByteArrayList{"HTTP_PROXY=http://{proxy}"} << "http" << true;
        QTest::newRow("http_proxy alone, an https server") << QByteArrayList{proxy} << "https" << true;
        QTest::newRow("no_proxy naming the server with its port") << QByteArrayList{proxy, "no_proxy={server}"} << "http" << false;
        QTest::newRow("all_proxy alone") << QByteArrayList{"all_proxy=http://{proxy}"} << "http" << true;
        QTest::newRow("http_proxy without its scheme") << QByteArrayList{"http_proxy={proxy}"} << "http" << true;
        QTest::newRow("NO_PROXY naming the server's domain") << QByteArrayList{proxy, "NO_PROXY=primarie.invalid"} << "http"
                                                             << false;
        QTest::newRow("no_proxy, all") << QByteArrayList{"HTTP_PROXY=http://{proxy}", "no_proxy=*"} << "http" << false;
        QTest::newRow("all_proxy beside another scheme's proxy")
            << QByteArrayList{"https_proxy=http://127.0.0.1:9", "all_proxy=http://{proxy}"} << "http" << true;
    }
    void proxyAsTheSystemSets() {
        QFETCH(QByteArrayList, settings);
        QFETCH(QString, scheme);
        QFETCH(bool, through);
        if (scheme == "https" && !QSslSocket::supportsSsl()) QSKIP("no TLS backend here: https cannot be tried");
        TunnelProxy proxy;
        std::unique_ptr<HttpTestServer> server;
        QString host = QStringLiteral("actualizari.primarie.invalid");
        if (scheme == "https") {
            // The name of the certificate.
            host = QStringLiteral("other.invalid");
            trust("othername-cert.pem");
            server = std::make_unique<HttpTestServer>(readAll(fixture("othername-cert.pem")), readAll(fixture("othername-key.pem")));
        } else {
            server = std::make_unique<HttpTestServer>();
        }
        server->serve("/a", {200, "the server"});
        const int port = QUrl(server->address()).port();
        const auto addresses = http::testing::useAddresses(host, port, {"127.0.0.1"});
        const QString hostPort = host + ':' + QString::number(port);
        for (QByteArray& setting : settings) setting.replace("{proxy}", proxy.address()).replace("{server}", hostPort.toLatin1());
        const ProxyEnvironment environment(settings);
        const QString target = scheme + "://" + hostPort + "/a";
        const http::Response r = get(target);
        QCOMPARE(r.status, 200);
        if (!through) {
            QCOMPARE(r.body, QByteArray("the server"));
            QCOMPARE(proxy.requests, QStringList());
        } else if (scheme == "https") {
            QCOMPARE(r.body, QByteArray("the server"));
            QCOMPARE(proxy.requests, QStringList{"CONNECT " + hostPort});
        } else {
            QCOMPARE(r.body, QByteArray("through the proxy"));
            QCOMPARE(proxy.requests, QStringList{"GET " + target});
        }
    }

    // Each hop of a redirect goes the way the settings name for its own address: through the
    // proxy, through its scheme's own proxy, or direct. "{a}" and "{b}" stand for the two proxies'
    // host:port, "{server}" for the plain server's port and "{tls}" for the https server's. The
    // plain server is actualizari.primarie.invalid to the test's list of addresses; a host
    // outside.invalid only the proxies reach.
    void proxyAtEachHop_data() {
        QTest::addColumn<QByteArrayList>("settings");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("redirect");  // where proxy a sends GET http://outside.invalid/start on
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("atA");  // the requests each one had
        QTest::addColumn<QStringList>("atB");
        QTest::addColumn<QStringList>("atServer");
        const QString start = "http://outside.invalid/start";
        QTest::newRow("from an excluded server to a host the proxy reaches")
            << QByteArrayList{"http_proxy=http://{a}", "no_proxy=actualizari.primarie.invalid"}
            << "http://actualizari.primarie.invalid:{server}/to-outside" << QString() << QByteArray("through the proxy")
            << QStringList{"GET http://outside.invalid/file"} << QStringList() << QStringList{"GET /to-outside"};
        QTest::newRow("from http to https, each scheme its proxy")
            << QByteArrayList{"http_proxy=http://{a}", "https_proxy=http://{b}"} << start
            << "https://other.invalid:{tls}/file" << QByteArray("over https") << QStringList{"GET " + start}
            << QStringList{"CONNECT other.invalid:{tls}"} << QStringList();
        for (const char* exclusion : {"actualizari.primarie.invalid:{server}", "*.primarie.invalid"})
            QTest::addRow("to a server excluded as %s", exclusion)
                << QByteArrayList{"http_proxy=http://{a}", "no_proxy=" + QByteArray(exclusion)} << start
                << "http://actualizari.primarie.invalid:{server}/file" << QByteArray("the server") << QStringList{"GET " + start}
                << QStringList() << QStringList{"GET /file"};
    }
    void proxyAtEachHop() {
        QFETCH(QByteArrayList, settings);
        QFETCH(QString, start);
        QFETCH(QString, redirect);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, atA);
        QFETCH(QStringList, atB);
        QFETCH(QStringList, atServer);
        if (redirect.startsWith("https") && !QSslSocket::supportsSsl()) QSKIP("no TLS backend here: https cannot be tried");
        TunnelProxy a, b;
        HttpTestServer server;
        trust("othername-cert.pem");
        HttpTestServer tls(readAll(fixture("othername-cert.pem")), readAll(fixture("othername-key.pem")));
        const int port = QUrl(server.address()).port();
        const auto fill = [&](QString text) {
            return text.replace("{a}", a.address()).replace("{b}", b.address()).replace("{server}", QString::number(port))
                .replace("{tls}", QString::number(QUrl(tls.address()).port()));
        };
        const auto fillAll = [&](QStringList list) {
            for (QString& item : list) item = fill(item);
            return list;
        };
        server.serve("/to-outside", {.status = 302, .location = "http://outside.invalid/file"});
        server.serve("/file", {200, "the server"});
        tls.serve("/file", {200, "over https"});
        a.answers.insert("GET " + start,
                         answer("302 Found", "Location: " + fill(redirect).toLatin1() + "\r\nContent-Length: 0\r\nConnection: close\r\n"));
        const auto addresses = http::testing::useAddresses("actualizari.primarie.invalid", port, {"127.0.0.1"});
        for (QByteArray& setting : settings) setting = fill(QString::fromLatin1(setting)).toLatin1();
        const ProxyEnvironment environment(settings);
        const http::Response r = get(fill(start));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, body);
        QCOMPARE(a.requests, fillAll(atA));
        QCOMPARE(b.requests, fillAll(atB));
        QCOMPARE(server.requests, atServer);
    }

    // A proxy lookup that never ends (the settings name a proxy script whose server takes the
    // question and never answers): the request ends at its deadline, the event loop runs all the
    // while, and the process then ends without waiting for the lookup, which the toolkit's
    // library would. In a process of its own, while the script's server is here.
    void proxyLookupNeverEnds() {
        constexpr int kShortMs = 1000;
        QTcpServer script;
        QVERIFY(script.listen(QHostAddress::LocalHost));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("_PX_DEBUG_PACURL", QStringLiteral("http://127.0.0.1:%1/proxy.pac").arg(script.serverPort()));
        QProcess helper;
        helper.setProcessEnvironment(environment);
        helper.start(ZV_STALL_HELPER, {QString::number(kShortMs)});
        QVERIFY2(helper.waitForReadyRead(2 * 60 * 1000), "no answer from the request");
        // Ending takes a process a moment, however loaded the machine; the lookup, for ever.
        const bool ended = helper.waitForFinished(60 * 1000);
        if (!ended) helper.kill();
        const QStringList f = QString::fromUtf8(helper.readAllStandardOutput()).trimmed().split(' ');
        QVERIFY2(ended, "the process waited for the lookup at its end");
        QCOMPARE(helper.exitCode(), 0);
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0], QString("0"));
        // Given up on at the deadline, not before: the lookup was waiting all the while.
        QVERIFY2(f[1].toLongLong() >= kShortMs - 50 && f[1].toLongLong() < kShortMs + 10000, qPrintable("took " + f[1] + " ms"));
        QVERIFY2(f[2].toLongLong() < 10000, qPrintable("the event loop stood still " + f[2] + " ms"));
        // It had asked for the script.
        QVERIFY(script.waitForNewConnection(10000));
        QTcpSocket* asked = script.nextPendingConnection();
        if (!asked->bytesAvailable()) asked->waitForReadyRead(10000);
        QVERIFY(asked->readAll().startsWith("GET /proxy.pac "));
    }

    // A user and password in the address go to a server that asks for them, once, in the scheme
    // it asks for; the page of the refusal never reaches the sink.
    void credentials_data() {
        QTest::addColumn<QByteArray>("scheme");
        QTest::addColumn<QString>("userInfo");  // before the server's address
        QTest::addColumn<bool>("accepted");     // the server takes them
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("asked");
        QTest::newRow("sent once asked for") << QByteArray("Basic") << "birou:par%40la" << true << 200 << 2;
        QTest::newRow("refused") << QByteArray("Basic") << "birou:gresit" << false << 401 << 2;
        QTest::newRow("none in the address") << QByteArray("Basic") << "" << true << 401 << 1;
        QTest::newRow("Digest") << QByteArray("Digest") << "birou:par%40la" << true << 200 << 2;
    }
    void credentials() {
        QFETCH(QByteArray, scheme);
        QFETCH(QString, userInfo);
        QFETCH(bool, accepted);
        QFETCH(int, status);
        QFETCH(int, asked);
        HttpTestServer server;
        const QByteArray challenge = scheme == "Basic" ? QByteArray("Basic realm=\"actualizari\"")
                                                       : QByteArray("Digest realm=\"actualizari\", nonce=\"5a1f0c\", qop=\"auth\"");
        const QByteArray refusal = answer("401 Unauthorized", "WWW-Authenticate: " + challenge + "\r\nContent-Length: 9\r\n",
                                          "not yours");
        HttpTestServer::Reply reply{.raw = refusal};
        if (accepted) reply.onRequest = [&] { server.serve("/a", {200, "the file"}); };
        server.serve("/a", reply);
        QUrl url(server.address() + "/a");
        if (!userInfo.isEmpty()) url.setUserInfo(userInfo);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const http::Response r = http::request("GET", url, {kDeadlineMs, kCap}, &sink);
        QCOMPARE(r.status, status);
        QCOMPARE(sink.data(), QByteArray(status == 200 ? "the file" : "not yours"));
        QCOMPARE(server.rawRequests.size(), asked);
        const QByteArrayList logins = sent(server.rawRequests, "Authorization");
        QCOMPARE(logins.constFirst(), QByteArray());
        if (asked == 1) return;
        const QByteArray password = accepted ? "par@la" : "gresit";
        if (scheme == "Basic") QCOMPARE(logins.constLast(), "Basic " + ("birou:" + password).toBase64());
        if (scheme != "Digest") return;
        // The server checks the answer to its challenge.
        QVERIFY(logins.constLast().startsWith("Digest "));
        const auto f = digestFields(logins.constLast().mid(7));
        QCOMPARE(f.value("username"), QByteArray("birou"));
        const QByteArray ha1 = md5("birou:actualizari:" + password), ha2 = md5("GET:" + f.value("uri"));
        QCOMPARE(f.value("uri"), QByteArray("/a"));
        QCOMPARE(f.value("response"),
                 md5(ha1 + ':' + f.value("nonce") + ':' + f.value("nc") + ':' + f.value("cnonce") + ":auth:" + ha2));
    }

    // The user and password of the address stay with its own server: a redirect to another
    // port that asks too gets none; one on the same server gets them again, and another server
    // gets those its own location gives.
    void credentialsStayWithTheirServer_data() {
        QTest::addColumn<bool>("same");          // the redirect stays on the first server
        QTest::addColumn<QString>("inLocation");  // a user and password in the redirect's location
        QTest::addColumn<int>("status");
        QTest::newRow("another port") << false << "" << 401;
        QTest::newRow("the same server") << true << "" << 200;
        QTest::newRow("another port, a login in the location") << false << "birou:par%40la@" << 200;
    }
    void credentialsStayWithTheirServer() {
        QFETCH(bool, same);
        QFETCH(QString, inLocation);
        QFETCH(int, status);
        HttpTestServer first, other;
        HttpTestServer& second = same ? first : other;
        const QByteArray asks = answer("401 Unauthorized", "WWW-Authenticate: Basic realm=\"actualizari\"\r\nContent-Length: 9\r\n",
                                       "not yours");
        const QByteArray login = "Basic " + QByteArray("birou:par@la").toBase64();
        const QByteArray location = (second.address().replace("://", "://" + inLocation) + "/b").toUtf8();
        HttpTestServer::Reply reply{.raw = asks};
        reply.onRequest = [&] { first.serve("/a", {.status = 302, .location = location}); };
        first.serve("/a", reply);
        HttpTestServer::Reply atB{.raw = asks};
        atB.onRequest = [&] { second.serve("/b", {200, "the file"}); };
        second.serve("/b", atB);
        QUrl url(first.address() + "/a");
        url.setUserInfo("birou:par%40la");
        const http::Response r = http::request("GET", url, {kDeadlineMs, kCap});
        QCOMPARE(r.status, status);
        QCOMPARE(sent(first.rawRequests, "Authorization").mid(0, 2), QByteArrayList({"", login}));
        QCOMPARE(second.requests.constLast(), QString("GET /b"));
        QCOMPARE(sent(second.rawRequests, "Authorization").constLast(), status == 200 ? login : QByteArray());
    }

    // A name whose IPv6 address is listed first but never answers, and whose IPv4 address
    // works: both are tried side by side, and the answer comes well within the deadline.
    void deadIpv6BesideLiveIpv4() {
        HttpTestServer server;
        server.serve("/a", {200, "over IPv4"});
        const quint16 port = quint16(QUrl(server.address()).port());
        const DeadListener dead(port);
        if (!dead.bound()) QSKIP("no IPv6 loopback here");
        QVERIFY(dead.ok());
        const auto addresses = http::testing::useAddresses("actualizari.primarie.invalid", port, {"::1", "127.0.0.1"});
        const http::Response r =
            get(QStringLiteral("http://actualizari.primarie.invalid:%1/a").arg(port), kCap, nullptr, 10000);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("over IPv4"));
    }

    // A sink that fails a write; one that takes a few bytes a call is not failing.
    void sink_data() {
        QTest::addColumn<qint64>("perCall");
        QTest::addColumn<qint64>("failAfter");
        QTest::addColumn<bool>("answered");
        QTest::newRow("fails at once") << kNoLimit << 0LL << false;
        QTest::newRow("fails partway") << kNoLimit << 100LL * 1024 << false;
        QTest::newRow("takes a few bytes a call") << 7LL << kNoLimit << true;
    }
    void sink() {
        QFETCH(qint64, perCall);
        QFETCH(qint64, failAfter);
        QFETCH(bool, answered);
        QByteArray body;
        for (int i = 0; body.size() < 256 * 1024; ++i) body += QByteArray::number(i) + ' ';
        HttpTestServer server;
        server.serve("/a", {200, body});
        Sink sink(perCall, failAfter, true);
        const http::Response r = get(server.address() + "/a", kCap, &sink);
        if (!answered) return verifyNoAnswer(r);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray());
        QCOMPARE(sink.kept, body);
    }

    // https with peer verification: only a trusted certificate for the name asked for, and
    // never on to plain http.
    void https_data() {
        QTest::addColumn<QString>("served");   // the https server's certificate
        QTest::addColumn<QString>("trusted");  // the certificate the test trusts, if any
        QTest::addColumn<QString>("start");    // where the request goes: "https" or "http"
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("trusted certificate") << "localhost" << "localhost" << "https" << "/file" << 200 << QByteArray("over https");
        QTest::newRow("self-signed, not trusted") << "localhost" << "" << "https" << "/file" << 0 << QByteArray();
        QTest::newRow("certificate of another name") << "othername" << "othername" << "https" << "/file" << 0 << QByteArray();
        QTest::newRow("redirect to http") << "localhost" << "localhost" << "https" << "/to-http" << 0 << QByteArray();
        QTest::newRow("redirect from http") << "localhost" << "localhost" << "http" << "/to-https" << 200 << QByteArray("over https");
        QTest::newRow("redirect to https, then back to http") << "localhost" << "localhost" << "http" << "/round" << 0
                                                             << QByteArray();
    }
    void https() {
        QFETCH(QString, served);
        QFETCH(QString, trusted);
        QFETCH(QString, start);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        if (!QSslSocket::supportsSsl()) QSKIP("no TLS backend here: https cannot be tried");
        if (!trusted.isEmpty()) trust(trusted + "-cert.pem");
        HttpTestServer tls(readAll(fixture(served + "-cert.pem")), readAll(fixture(served + "-key.pem")));
        HttpTestServer plain;
        tls.serve("/file", {200, "over https"});
        tls.serve("/to-http", {.status = 302, .location = (plain.address() + "/file").toUtf8()});
        plain.serve("/file", {200, "over http"});
        plain.serve("/to-https", {.status = 302, .location = (tls.address() + "/file").toUtf8()});
        plain.serve("/round", {.status = 302, .location = (tls.address() + "/to-http").toUtf8()});
        const http::Response r = get((start == "https" ? tls : plain).address() + path);
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
        if (!status) QVERIFY(r.headers.isEmpty());
    }

    // A body far larger than the read buffer, sent over https faster than the sink takes it, from
    // a server in a process of its own: not a tenth of it is ever held.
    void largeDownloadOverHttps_data() {
        QTest::addColumn<bool>("contentLength");
        QTest::newRow("with a length") << true;
        QTest::newRow("until the server closes") << false;
    }
    void largeDownloadOverHttps() {
        QFETCH(bool, contentLength);
        if (!QSslSocket::supportsSsl()) QSKIP("no TLS backend here: https cannot be tried");
        constexpr qint64 size = 64LL * 1024 * 1024;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            QFile file(dir.filePath("body"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block(1024 * 1024, 'x');
            for (qint64 written = 0; written < size; written += block.size()) QCOMPARE(file.write(block), block.size());
        }
        trust("localhost-cert.pem");
        ServerProcess server;
        const QString address = server.start("/large", dir.filePath("body"), contentLength,
                                             {"--tls", fixture("localhost-cert.pem"), fixture("localhost-key.pem")});
        QVERIFY(!address.isEmpty());
        // The first https request sets up TLS in this process, which is not the download's to hold.
        QCOMPARE(get(address + "/other").status, 404);

        Sink discard(kNoLimit, kNoLimit, false);
        discard.firstWriteMs = 500;
        const qint64 before = memoryKb("VmRSS");
        resetPeak();
        // A large download on a loaded machine, in the sanitizers' build too: time is not what the row is about.
        const http::Response r = get(address + "/large", size, &discard, 10 * 60 * 1000);
        const qint64 grown = memoryKb("VmHWM") - before;
        QCOMPARE(r.status, 200);
        QCOMPARE(discard.taken, size);
        if (kMemoryTells) QVERIFY2(grown < 6 * 1024 + size / 1024 / 10, qPrintable(QString("%1 kB more at the peak").arg(grown)));
    }
};

ZV_TEST_MAIN(TestHttp)
#include "tst_http.moc"

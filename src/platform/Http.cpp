#include "platform/Http.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <cctype>
#include <memory>

namespace http {

namespace {
// What the socket holds of the answer that has not been taken yet. It is set before the socket
// connects, and the socket lives in this thread: nothing is ever read from the connection
// further ahead than this, however busy the program is.
constexpr qint64 kReadBuffer = 256 * 1024;
// What is taken from the socket at a time.
constexpr qint64 kBlock = 64 * 1024;
// A status line with its headers, or a chunk's size line, longer than these is no answer.
constexpr qsizetype kHeadCap = 64 * 1024;
constexpr qsizetype kLineCap = 4096;
// As browsers do.
constexpr int kMaxRedirects = 50;

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

bool sendable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The statuses that send the request on to another address.
bool redirects(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// The proxy the office set for this address (http_proxy, https_proxy, no_proxy), as the toolkit
// finds it for any request: an http proxy passes a plain request on and tunnels an https one.
QNetworkProxy proxyFor(const QUrl& url) {
    const QList<QNetworkProxy> found = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    const QNetworkProxy proxy = found.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    const auto type = proxy.type();
    if (type == QNetworkProxy::Socks5Proxy || type == QNetworkProxy::HttpProxy
        || (type == QNetworkProxy::HttpCachingProxy && !isHttps(url)))
        return proxy;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

// A plain http request through an http proxy is sent to the proxy whole, address and all.
bool passedOn(const QNetworkProxy& proxy, const QUrl& url) {
    return !isHttps(url)
           && (proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy);
}

// No body is sent; the connection serves this one request; the body is asked for as it is stored.
QByteArray requestHead(const QByteArray& method, const QUrl& url, const QNetworkProxy& proxy, bool credentials) {
    const bool viaProxy = passedOn(proxy, url);
    QByteArray target = viaProxy ? url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                 : url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!viaProxy && !target.startsWith('/')) target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    const int port = url.port();
    if (port != -1 && port != (isHttps(url) ? 443 : 80)) host += ':' + QByteArray::number(port);
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (credentials)
        head += "Authorization: Basic "
                + (url.userName(QUrl::FullyDecoded) + ':' + url.password(QUrl::FullyDecoded)).toUtf8().toBase64() + "\r\n";
    if (viaProxy && !proxy.user().isEmpty())
        head += "Proxy-Authorization: Basic " + (proxy.user() + ':' + proxy.password()).toUtf8().toBase64() + "\r\n";
    return head + "User-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Digits only: a length with a sign, blanks inside or past 64 bits is no length.
bool parseLength(const QByteArray& text, qint64& out) {
    if (text.isEmpty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = text.toLongLong();
    return true;
}

// One request and its answer, on a connection of its own, in this thread.
class Exchange {
public:
    // With `credentials`, the user and password the address carries are sent.
    Exchange(const QUrl& url, const Limits& limits, QIODevice* sink, bool credentials)
        : url_(url), limits_(limits), sink_(sink), credentials_(credentials) {}

    // The server asked for the user and password the address carries, not sent yet: the request
    // is to go again with them. That answer's own page is of no use.
    bool challenged() const { return challenged_; }

    // Runs until the answer is whole, broken off or past the deadline: false when no answer came.
    // A redirect gives its target in `next` and only its status in `out`.
    bool run(const QByteArray& method, const QDeadlineTimer& deadline, Response& out, QUrl& next) {
        if (deadline.hasExpired()) return false;
        headOnly_ = method == "HEAD";
        const bool https = isHttps(url_);
        if (https) {
            if (!QSslSocket::supportsSsl()) return false;
            auto* ssl = new QSslSocket;
            ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
            socket_.reset(ssl);
            QObject::connect(ssl, &QSslSocket::encrypted, &context_, [this, method] { send(method); });
            QObject::connect(ssl, &QSslSocket::sslErrors, &context_, [this] { end(Stage::Failed); });
        } else {
            socket_ = std::make_unique<QTcpSocket>();
            QObject::connect(socket_.get(), &QTcpSocket::connected, &context_, [this, method] { send(method); });
        }
        socket_->setReadBufferSize(kReadBuffer);
        proxy_ = proxyFor(url_);
        // A plain request to an http proxy goes to the proxy itself; any other proxy carries the
        // connection to the server.
        socket_->setProxy(passedOn(proxy_, url_) ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy_);
        QObject::connect(socket_.get(), &QTcpSocket::readyRead, &context_, [this] { takeAvailable(); });
        QObject::connect(socket_.get(), &QTcpSocket::disconnected, &context_, [this] { closed(); });
        QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) closed();
            else end(Stage::Failed);
        });
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &context_, [this] { end(Stage::Failed); });
        timer.start(std::chrono::milliseconds(deadline.remainingTime()));

        const quint16 port = quint16(url_.port(https ? 443 : 80));
        if (https) static_cast<QSslSocket*>(socket_.get())->connectToHostEncrypted(url_.host(), port);
        else if (passedOn(proxy_, url_)) socket_->connectToHost(proxy_.hostName(), proxy_.port());
        else socket_->connectToHost(url_.host(), port);
        if (!finished()) loop_.exec(QEventLoop::ExcludeUserInputEvents);

        // Nothing of the socket reaches this object once it is over.
        socket_->disconnect(&context_);
        socket_->abort();
        if (stage_ != Stage::Done) return false;
        out.status = status_;
        if (!location_.isEmpty()) {
            next = url_.resolved(QUrl::fromEncoded(location_));
            return true;
        }
        out.headers = headers_;
        out.body = body_;
        return true;
    }

private:
    enum class Stage { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Done, Failed };

    bool finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }

    void end(Stage how) {
        if (finished()) return;
        stage_ = how;
        loop_.quit();
    }

    void send(const QByteArray& method) {
        const QByteArray head = requestHead(method, url_, proxy_, credentials_);
        if (socket_->write(head) != head.size()) end(Stage::Failed);
    }

    // What the socket holds, a block at a time, each parsed before the next is taken.
    void takeAvailable() {
        while (!finished() && socket_->bytesAvailable() > 0) {
            const QByteArray block = socket_->read(kBlock);
            if (block.isEmpty()) break;
            pending_ += block;
            parse();
        }
    }

    // The server closed the connection: the answer is whole only when it ends there.
    void closed() {
        takeAvailable();
        end(stage_ == Stage::UntilClose ? Stage::Done : Stage::Failed);
    }

    // One line of `pending_` without its line break; false while it has not all come.
    bool takeLine(QByteArray& line, qsizetype cap) {
        const qsizetype at = pending_.indexOf('\n');
        if (at < 0) {
            if (pending_.size() > cap) end(Stage::Failed);
            return false;
        }
        line = pending_.left(at);
        if (line.endsWith('\r')) line.chop(1);
        pending_.remove(0, at + 1);
        return true;
    }

    // Body bytes as they come, counted against the cap.
    void deliver(qint64 n) {
        taken_ += n;
        if (taken_ > limits_.maxBytes) return end(Stage::Failed);
        if (!sink_) {
            body_.append(pending_.constData(), n);
        } else {
            // A short write is tried again for the rest, so that a sink that fails says why.
            for (qint64 done = 0; done < n;) {
                const qint64 w = sink_->write(pending_.constData() + done, n - done);
                if (w <= 0) return end(Stage::Failed);
                done += w;
            }
        }
        pending_.remove(0, n);
    }

    void parse() {
        QByteArray line;
        while (!finished()) {
            switch (stage_) {
            case Stage::Head: {
                const qsizetype lf = pending_.indexOf("\n\n"), crlf = pending_.indexOf("\n\r\n");
                qsizetype at = -1, after = 0;
                if (lf >= 0 && (crlf < 0 || lf < crlf)) at = lf, after = 2;
                else if (crlf >= 0) at = crlf, after = 3;
                if (at < 0 || at > kHeadCap) {
                    if (pending_.size() > kHeadCap) end(Stage::Failed);
                    return;
                }
                const QByteArray head = pending_.left(at + 1);
                pending_.remove(0, at + after);
                readHead(head);
                break;
            }
            case Stage::Length:
            case Stage::ChunkData: {
                if (pending_.isEmpty()) return;
                const qint64 n = qMin<qint64>(left_, pending_.size());
                deliver(n);
                left_ -= n;
                if (left_ == 0 && !finished()) stage_ = stage_ == Stage::Length ? Stage::Done : Stage::ChunkEnd;
                if (stage_ == Stage::Done) loop_.quit();
                break;
            }
            case Stage::UntilClose:
                if (pending_.isEmpty()) return;
                deliver(pending_.size());
                break;
            case Stage::ChunkSize: {
                if (!takeLine(line, kLineCap)) return;
                const qsizetype extension = line.indexOf(';');
                const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
                bool ok = !size.isEmpty() && size.size() <= 15;
                for (char c : size) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
                if (!ok) return end(Stage::Failed);
                left_ = size.toLongLong(nullptr, 16);
                if (taken_ + left_ > limits_.maxBytes) return end(Stage::Failed);
                stage_ = left_ == 0 ? Stage::Trailer : Stage::ChunkData;
                break;
            }
            case Stage::ChunkEnd:
                if (!takeLine(line, 2)) return;
                if (!line.isEmpty()) return end(Stage::Failed);
                stage_ = Stage::ChunkSize;
                break;
            case Stage::Trailer:
                if (!takeLine(line, kHeadCap)) return;
                if (line.isEmpty()) end(Stage::Done);
                break;
            case Stage::Done:
            case Stage::Failed:
                return;
            }
        }
    }

    // The status line and headers of an answer; an interim one (100 Continue) is passed over.
    void readHead(const QByteArray& head) {
        QList<QByteArray> lines = head.split('\n');
        for (QByteArray& l : lines)
            if (l.endsWith('\r')) l.chop(1);
        const QByteArray& first = lines.value(0);
        const auto digit = [&](int i) { return first.size() > i && first[i] >= '0' && first[i] <= '9'; };
        if (!first.startsWith("HTTP/1.") || first.size() < 12 || first[8] != ' ' || !digit(9) || !digit(10)
            || !digit(11) || (first.size() > 12 && first[12] != ' '))
            return end(Stage::Failed);
        status_ = first.mid(9, 3).toInt();
        headers_.clear();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& l = lines[i];
            if (l.isEmpty()) continue;
            if (l.startsWith(' ') || l.startsWith('\t')) {  // a value folded onto the next line
                if (headers_.isEmpty()) return end(Stage::Failed);
                headers_.last().second += ' ' + l.trimmed();
                continue;
            }
            const qsizetype colon = l.indexOf(':');
            const QByteArray name = l.left(colon);
            if (colon <= 0 || name.contains(' ') || name.contains('\t')) continue;
            headers_.append({name, l.mid(colon + 1).trimmed()});
        }
        if (status_ == 101) return end(Stage::Failed);
        if (status_ < 200) return;  // the answer itself follows

        QList<QByteArray> lengths, codings;
        for (const auto& [name, value] : std::as_const(headers_)) {
            const QByteArray n = name.toLower();
            if (n == "location" && redirects(status_)) location_ = value;
            if (n == "content-length")
                for (const QByteArray& v : value.split(',')) lengths << v.trimmed();
            if (n == "transfer-encoding")
                for (const QByteArray& v : value.split(',')) codings << v.trimmed().toLower();
            // The body would not be the file's bytes.
            if (n == "content-encoding" && !value.isEmpty() && value.toLower() != "identity") return end(Stage::Failed);
        }
        if (status_ == 401 && !credentials_ && !url_.userName().isEmpty())
            for (const auto& [name, value] : std::as_const(headers_)) {
                if (name.compare("www-authenticate", Qt::CaseInsensitive) != 0) continue;
                for (const QByteArray& part : value.toLower().split(',')) {
                    const QByteArray scheme = part.trimmed();
                    if (scheme == "basic" || scheme.startsWith("basic ")) challenged_ = true;
                }
            }
        // A redirect's own body is of no use: it ends at its headers.
        if (challenged_ || !location_.isEmpty() || headOnly_ || status_ == 204 || status_ == 304) return end(Stage::Done);
        if (!codings.isEmpty()) {
            codings.removeAll("identity");
            if (codings != QList<QByteArray>{"chunked"}) return end(Stage::Failed);
            stage_ = Stage::ChunkSize;
            return;
        }
        if (lengths.isEmpty()) {
            stage_ = Stage::UntilClose;
            return;
        }
        qint64 length = 0;
        for (const QByteArray& v : lengths) {
            qint64 n = 0;
            if (!parseLength(v, n) || (v != lengths.first())) return end(Stage::Failed);
            length = n;
        }
        if (length > limits_.maxBytes) return end(Stage::Failed);
        left_ = length;
        stage_ = length == 0 ? Stage::Done : Stage::Length;
        if (stage_ == Stage::Done) loop_.quit();
    }

    const QUrl url_;
    const Limits limits_;
    QIODevice* const sink_;
    const bool credentials_;
    bool challenged_ = false;
    QNetworkProxy proxy_;
    QObject context_;  // the receiver of the socket's signals, cut off before the socket goes
    std::unique_ptr<QTcpSocket> socket_;
    QEventLoop loop_;
    Stage stage_ = Stage::Head;
    QByteArray pending_;  // read, not yet parsed: a head or a line in progress, a block at most
    qint64 left_ = 0;     // of a body of known length, or of the chunk under way
    qint64 taken_ = 0;    // body bytes that arrived
    bool headOnly_ = false;  // an answer to HEAD has no body, whatever its headers say
    int status_ = 0;
    QList<std::pair<QByteArray, QByteArray>> headers_;
    QByteArray location_;
    QByteArray body_;
};
}  // namespace

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& [n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink) {
    if (!sendable(url)) return {};
    // Redirects are followed a bounded number of times, never from https to http, and with GET
    // unless the status keeps the method. A user and password in the address are sent once the
    // server asks for them (Basic), as browsers do.
    const QDeadlineTimer deadline(limits.deadlineMs);
    QByteArray verb = method;
    QUrl at = url;
    bool credentials = false;
    for (int hop = 0; hop <= kMaxRedirects;) {
        Response out;
        QUrl next;
        Exchange exchange(at, limits, sink, credentials);
        if (!exchange.run(verb, deadline, out, next)) return {};
        if (exchange.challenged()) {
            credentials = true;
            continue;
        }
        if (next.isEmpty()) return out;
        if (!sendable(next) || (isHttps(at) && !isHttps(next))) return {};
        if (out.status != 307 && out.status != 308) verb = "GET";
        at = next;
        credentials = false;
        ++hop;
    }
    return {};
}

}  // namespace http

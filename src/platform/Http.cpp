#include "platform/Http.h"

#include "platform/Seams.h"

#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QNetworkProxy>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <climits>
#include <map>
#include <mutex>
#include <utility>

namespace http {

namespace {
// As browsers do.
constexpr long kMaxRedirects = 50;
// What the library reads from the connection at a time, and so the most it holds of the body
// before the sink has it.
constexpr long kReadBuffer = 64 * 1024;
// What one answer's head and trailer may take together: a server that sends header lines
// without end is given up on, not kept.
constexpr qint64 kHeadCap = 64 * 1024;

seam::Slot<QByteArray> authorities;  // a PEM file trusted in place of the system's; empty: the system's
seam::Slot<QByteArray> addresses;    // "host:port:address,address" the name resolves to; empty: the resolver's

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

bool sendable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The proxy a request takes, as the toolkit's lookup of the system's configuration gives it.
struct Route {
    enum { Environment, Direct, Through } how = Environment;
    QByteArray proxy, user, password;
};

// The first answer of the lookup that libcurl can take: an http or SOCKS 5 proxy, or none.
QNetworkProxy looked(const QUrl& url) {
    // A user and password of the address are no business of a proxy script.
    const QNetworkProxyQuery query(url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment));
    for (const QNetworkProxy& p : QNetworkProxyFactory::proxyForQuery(query)) {
        switch (p.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::Socks5Proxy: return p;
        default: break;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

Route routeFor(const QUrl& url) {
    const QNetworkProxy p = looked(url);
    if (p.type() == QNetworkProxy::NoProxy) {
        // None for this address while one is named for a host no exclusion lists: the address is
        // among the exclusions, and goes direct. None for either: the lookup read no setting it
        // takes (all_proxy, a proxy written without its scheme), and libcurl reads the
        // environment itself, as it always has.
        QUrl elsewhere = url;
        elsewhere.setHost(QStringLiteral("proxy-lookup.invalid"));
        if (looked(elsewhere).type() == QNetworkProxy::NoProxy) return {Route::Environment, {}, {}, {}};
        return {Route::Direct, {}, {}, {}};
    }
    QUrl proxy;
    // The toolkit's SOCKS 5 proxy looks names up itself.
    proxy.setScheme(p.type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("socks5h") : QStringLiteral("http"));
    proxy.setHost(p.hostName());
    // Without a port, libcurl's own.
    if (p.port() > 0) proxy.setPort(p.port());
    return {Route::Through, proxy.toEncoded(), p.user().toUtf8(), p.password().toUtf8()};
}

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request on the library's multi interface, driven from this thread's event loop: the
// caller waits in a local loop that keeps the windows painted and holds user input back, and
// the body reaches the sink from the library's callback, in this thread, as it arrives.
class Transfer {
public:
    Transfer(const Limits& limits, QIODevice* sink) : limits_(limits), sink_(sink) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    }
    ~Transfer() {
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
        curl_slist_free_all(headerList_);
        curl_slist_free_all(resolve_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    Response run(const QByteArray& method, const QUrl& url) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_ || !setUp(method, url)) return {};
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Transfer::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Transfer::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return {};
        if (!done_) loop_.exec(QEventLoop::ExcludeUserInputEvents);
        if (result_ != CURLE_OK || failed_) return {};
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status <= 0) return {};
        Response out;
        out.status = int(status);
        out.headers = headers_;
        out.body = body_;
        return out;
    }

private:
    bool setUp(const QByteArray& method, const QUrl& url) {
        const QByteArray address = url.toEncoded(QUrl::RemoveFragment);
        bool ok = true;
        const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };
        set(CURLOPT_URL, address.constData());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects stay on https once there; plain http may go on to https.
        set(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // GET after 301, 302 and 303; the method kept on 307 and 308.
        set(CURLOPT_POSTREDIR, 0L);
        // The whole request, redirects and logins included.
        if (limits_.deadlineMs >= 0) set(CURLOPT_TIMEOUT_MS, long(qMax(1, limits_.deadlineMs)));
        set(CURLOPT_BUFFERSIZE, kReadBuffer);
        set(CURLOPT_USERAGENT, "Mozilla/5.0");
        // The file's own bytes are asked for; a compressed answer the server sends anyway is decoded.
        set(CURLOPT_ACCEPT_ENCODING, "identity");
        set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        // A name lookup still running at the deadline is left to end on its own: waiting for it
        // would hold the window for as long as the system's name servers take.
        set(CURLOPT_QUICK_EXIT, 1L);
        // Every hop, the first and each redirect, before its request goes out.
        set(CURLOPT_PREREQFUNCTION, &Transfer::onRequest);
        set(CURLOPT_PREREQDATA, this);
        // The proxy the lookup names is given explicitly, with its user and password. The names
        // libcurl reads in no_proxy or NO_PROXY still go direct, at every hop.
        const Route route = routeFor(url);
        if (route.how == Route::Direct) set(CURLOPT_PROXY, "");
        if (route.how == Route::Through) {
            set(CURLOPT_PROXY, route.proxy.constData());
            if (!route.user.isEmpty()) {
                set(CURLOPT_PROXYUSERNAME, route.user.constData());
                set(CURLOPT_PROXYPASSWORD, route.password.constData());
            }
        }
        // With more than one scheme allowed, a user and password are sent only once the proxy or
        // the server asks, in the scheme it asks for; never to another host a redirect leads to.
        set(CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        set(CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        set(CURLOPT_WRITEDATA, this);
        if (!authorities->isEmpty()) set(CURLOPT_CAINFO, authorities->constData());
        if (!addresses->isEmpty()) {
            resolve_ = curl_slist_append(nullptr, addresses->constData());
            set(CURLOPT_RESOLVE, resolve_);
        }
        if (method == "GET") {
            set(CURLOPT_HTTPGET, 1L);
        } else if (method == "POST") {
            // An empty body, sent as "Content-Length: 0" with no type.
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDS, "");
            set(CURLOPT_POSTFIELDSIZE, 0L);
            headerList_ = curl_slist_append(nullptr, "Content-Type:");
            set(CURLOPT_HTTPHEADER, headerList_);
        } else if (method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else {
            set(CURLOPT_CUSTOMREQUEST, method.constData());
        }
        return ok;
    }

    // The announced length against the cap.
    bool announcedFits() {
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length <= limits_.maxBytes;
    }

    // Each answer's head, interim ones and those of redirects and logins included: only the
    // last one's headers are kept, and no trailer. What a head and its trailer may take is
    // bounded, and a head that gives two lengths is refused, as its body could end at either.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        QByteArray line(data, qsizetype(n));
        if (line.startsWith("HTTP/")) {
            t->headers_.clear();
            t->length_.clear();
            t->headTaken_ = qint64(n);
            t->inHead_ = true;
            return n;
        }
        t->headTaken_ += qint64(n);
        if (t->headTaken_ > kHeadCap) return t->fail();
        if (!t->inHead_) return n;
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) {
            t->inHead_ = false;
            return n;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return n;
        const QByteArray name = line.left(colon).trimmed(), value = line.mid(colon + 1).trimmed();
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            for (const QByteArray& item : value.split(',')) {
                if (t->length_.isEmpty()) t->length_ = item.trimmed();
                else if (item.trimmed() != t->length_) return t->fail();
            }
        t->headers_.append({name, value});
        return n;
    }

    // Never from https back to plain http, at any hop of the chain.
    static int onRequest(void* self, char*, char*, int, int) {
        auto* t = static_cast<Transfer*>(self);
        char* at = nullptr;
        curl_easy_getinfo(t->easy_, CURLINFO_EFFECTIVE_URL, &at);
        const bool https = at && qstrnicmp(at, "https:", 6) == 0;
        if (t->wasHttps_ && !https) return CURL_PREREQFUNC_ABORT;
        t->wasHttps_ = t->wasHttps_ || https;
        return CURL_PREREQFUNC_OK;
    }

    // The final answer's body as it arrives, counted against the cap.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // An answer that announces more than the cap is refused before a byte of it is taken.
        if (!std::exchange(t->bodyStarted_, true) && !t->announcedFits()) return t->fail();
        t->taken_ += qint64(n);
        if (t->taken_ > t->limits_.maxBytes) return t->fail();
        if (!t->sink_) {
            t->body_.append(data, qsizetype(n));
            return n;
        }
        // A short write is tried again for the rest, so that a sink that fails says why.
        for (qint64 done = 0; done < qint64(n);) {
            const qint64 w = t->sink_->write(data + done, qint64(n) - done);
            if (w <= 0) return t->fail();
            done += w;
        }
        return n;
    }

    // Ends the transfer from a callback.
    size_t fail() {
        failed_ = true;
        return 0;
    }

    // The library tells which sockets to watch for what.
    static int onSocket(CURL*, curl_socket_t s, int what, void* self, void*) {
        static_cast<Transfer*>(self)->watch(s, what);
        return 0;
    }
    static int onTimer(CURLM*, long ms, void* self) {
        auto* t = static_cast<Transfer*>(self);
        if (ms < 0) t->timer_.stop();
        else t->timer_.start(int(qMin<long>(ms, INT_MAX)));
        return 0;
    }

    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    // A notifier may be the one whose signal is being handled: it is switched off and goes later.
    static void drop(QSocketNotifier*& n) {
        if (!n) return;
        n->setEnabled(false);
        n->deleteLater();
        n = nullptr;
    }

    void watch(curl_socket_t s, int what) {
        if (what == CURL_POLL_REMOVE) {
            if (auto it = watches_.find(s); it != watches_.end()) {
                drop(it->second.read);
                drop(it->second.write);
                watches_.erase(it);
            }
            return;
        }
        Watch& w = watches_[s];
        const auto ensure = [&](QSocketNotifier*& n, QSocketNotifier::Type type, bool wanted, int event) {
            if (!wanted) {
                if (n) n->setEnabled(false);
                return;
            }
            if (!n) {
                n = new QSocketNotifier(qintptr(s), type, &context_);
                QObject::connect(n, &QSocketNotifier::activated, &context_, [this, s, event] { act(s, event); });
            }
            n->setEnabled(true);
        };
        ensure(w.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT, CURL_CSELECT_IN);
        ensure(w.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, CURL_CSELECT_OUT);
    }

    void act(curl_socket_t s, int events) {
        if (done_) return;
        int running = 0;
        curl_multi_socket_action(multi_, s, events, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            result_ = m->data.result;
            done_ = true;
        }
        if (done_) {
            timer_.stop();
            loop_.quit();
        }
    }

    const Limits limits_;
    QIODevice* const sink_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_slist* resolve_ = nullptr;
    QObject context_;  // the notifiers' parent, and the receiver of their signals and the timer's
    QTimer timer_;
    QEventLoop loop_;
    std::map<curl_socket_t, Watch> watches_;
    bool done_ = false;
    bool failed_ = false;  // the cap or the sink ended it
    CURLcode result_ = CURLE_OK;
    bool bodyStarted_ = false;
    qint64 taken_ = 0;
    bool wasHttps_ = false;  // a hop so far went over https
    bool inHead_ = false;    // header lines now are a head's, not a trailer's
    qint64 headTaken_ = 0;   // of the answer's head and trailer
    QByteArray length_;      // the answer's Content-Length, once it gave one
    QList<std::pair<QByteArray, QByteArray>> headers_;
    QByteArray body_;
};
}  // namespace

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& [n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink) {
    if (!sendable(url) || limits.deadlineMs == 0) return {};
    initLibrary();
    Transfer transfer(limits, sink);
    return transfer.run(method, url);
}

seam::Restore testing::useAuthorities(const QString& pemFile) { return authorities.override(QFile::encodeName(pemFile)); }

seam::Restore testing::useAddresses(const QString& host, int port, const QStringList& list) {
    QStringList bracketed;
    for (const QString& a : list) bracketed << (a.contains(QLatin1Char(':')) ? QLatin1Char('[') + a + QLatin1Char(']') : a);
    return addresses.override(host.toUtf8() + ':' + QByteArray::number(port) + ':' + bracketed.join(QLatin1Char(',')).toUtf8());
}

}  // namespace http

#include "platform/Http.h"

#include "platform/ProxyRoute.h"
#include "platform/Seams.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace http {

namespace {
// As browsers do.
constexpr int kMaxRedirects = 50;
// What the library reads from the connection at a time, and so the most it holds of the body
// before the sink has it.
constexpr long kReadBuffer = 64 * 1024;
// All that one hop's transfer gives as header lines: its interim and login heads, its own head
// and its trailer together. A server that sends header lines without end is given up on.
constexpr qint64 kHeadCap = 64 * 1024;

seam::Slot<QByteArray> authorities;  // a PEM file trusted in place of the system's; empty: the system's
seam::Slot<QByteArray> addresses;    // "host:port:address,address" the name resolves to; empty: the resolver's

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

bool sendable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The address's own user and password go only where it points: its scheme, host and port.
bool sameServer(const QUrl& a, const QUrl& b) {
    return isHttps(a) == isHttps(b) && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(isHttps(a) ? 443 : 80) == b.port(isHttps(b) ? 443 : 80);
}

// GET after 301, 302 and 303 in place of POST; any other method kept.
QByteArray methodAfter(const QByteArray& method, long status) {
    return method == "POST" && status >= 301 && status <= 303 ? QByteArray("GET") : method;
}

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One hop: a request to one address by one route on the library's multi interface, driven from
// this thread's event loop. The caller waits in a local loop that keeps the windows painted and
// holds user input back, and the body reaches the sink from the library's callback, in this
// thread, as it arrives. The library follows no redirect itself: the caller sends each hop.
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

    // Sends `method` to `url` by `route`, with the user and password of `login` if any, and waits
    // for the answer until `deadline`; false when none came whole.
    bool run(const QByteArray& method, const QUrl& url, const Route& route, const QUrl* login,
             const QDeadlineTimer& deadline) {
        if (deadline.hasExpired()) return false;
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_ || !setUp(method, url, route, login, deadline)) return false;
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Transfer::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Transfer::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return false;
        if (!done_) loop_.exec(QEventLoop::ExcludeUserInputEvents);
        if (result_ != CURLE_OK || failed_ || status() <= 0) return false;
        // An answer without a body is read here for what a body's first byte would have shown.
        return redirects() || oneLength();
    }

    long status() const {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // Where the answer sends the request on: a 3xx answer with a location, as the library takes
    // it. Only after run().
    bool redirects() const {
        curl_header* location = nullptr;
        const long s = status();
        return s >= 300 && s < 400 && curl_easy_header(easy_, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK
               && *location->value;
    }
    QByteArray redirectTarget() const {
        char* target = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target);
        return target;
    }

    // The final answer: the headers of its own head, as the library keeps them, trailer and
    // interim heads left out.
    Response answer() const {
        Response out;
        out.status = int(status());
        for (curl_header* h = nullptr; (h = curl_easy_nextheader(easy_, CURLH_HEADER, -1, h));)
            out.headers.append({QByteArray(h->name), QByteArray(h->value)});
        out.body = body_;
        return out;
    }

private:
    bool setUp(const QByteArray& method, const QUrl& url, const Route& route, const QUrl* login,
               const QDeadlineTimer& deadline) {
        const QByteArray address = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        const QByteArray user = login ? login->userName(QUrl::FullyDecoded).toUtf8() : QByteArray();
        const QByteArray password = login ? login->password(QUrl::FullyDecoded).toUtf8() : QByteArray();
        bool ok = true;
        const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };
        set(CURLOPT_URL, address.constData());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // What is left of the whole request's time, the route's lookup and earlier hops taken.
        if (!deadline.isForever())
            set(CURLOPT_TIMEOUT_MS, long(std::clamp<qint64>(deadline.remainingTime(), 1, LONG_MAX)));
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
        // The proxy the lookup names is given explicitly, with its user and password. The names
        // libcurl reads in no_proxy or NO_PROXY still go direct.
        if (route.how == Route::Direct) set(CURLOPT_PROXY, "");
        if (route.how == Route::Through) {
            set(CURLOPT_PROXY, route.proxy.constData());
            if (!route.user.isEmpty()) {
                set(CURLOPT_PROXYUSERNAME, route.user.constData());
                set(CURLOPT_PROXYPASSWORD, route.password.constData());
            }
        }
        if (!user.isEmpty()) {
            set(CURLOPT_USERNAME, user.constData());
            set(CURLOPT_PASSWORD, password.constData());
        }
        // With more than one scheme allowed, a user and password are sent only once the proxy or
        // the server asks, in the scheme it asks for.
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
    bool announcedFits() const {
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length <= limits_.maxBytes;
    }

    // A head that gives two lengths leaves the body's end to a guess.
    bool oneLength() const {
        std::optional<QByteArray> length;
        for (curl_header* h = nullptr; (h = curl_easy_nextheader(easy_, CURLH_HEADER, -1, h));) {
            if (qstricmp(h->name, "Content-Length") != 0) continue;
            for (const QByteArray& item : QByteArray(h->value).split(',')) {
                if (!length) length = item.trimmed();
                else if (item.trimmed() != *length) return false;
            }
        }
        return true;
    }

    // Every header line the hop gives, whatever it is, counted against one bound.
    static size_t onHeader(char*, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        t->headTaken_ += qint64(n);
        return t->headTaken_ > kHeadCap ? t->fail() : n;
    }

    // The answer's body as it arrives, counted against the cap; a redirect's page is passed over,
    // as the library passes it over when it follows.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (!std::exchange(t->bodyStarted_, true)) {
            t->passedOver_ = t->redirects();
            // An answer that announces more than the cap, or two lengths, is refused before a
            // byte of it is taken.
            if (!t->passedOver_ && (!t->announcedFits() || !t->oneLength())) return t->fail();
        }
        if (t->passedOver_) return n;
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
    bool passedOver_ = false;  // the body is a redirect's page
    qint64 taken_ = 0;
    qint64 headTaken_ = 0;  // of all header lines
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
    // One deadline over the whole chain, each hop's route lookup included.
    const QDeadlineTimer deadline =
        limits.deadlineMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limits.deadlineMs, Qt::PreciseTimer);
    QByteArray hopMethod = method;
    QUrl at = url;
    bool wasHttps = false;
    for (int redirects = 0;; ++redirects) {
        // Never from https back to plain http, at any hop of the chain.
        if (!sendable(at) || (wasHttps && !isHttps(at))) return {};
        wasHttps = wasHttps || isHttps(at);
        // Each hop goes the way the settings name for its own address.
        const std::optional<Route> route = routeWithin(at, deadline);
        if (!route) return {};
        Transfer hop(limits, sink);
        // A hop's own user and password, else the address's where it is the same server.
        const QUrl* login = !at.userName().isEmpty() ? &at : sameServer(at, url) ? &url : nullptr;
        if (!hop.run(hopMethod, at, *route, login, deadline)) return {};
        if (!hop.redirects()) return hop.answer();
        if (redirects == kMaxRedirects) return {};
        hopMethod = methodAfter(hopMethod, hop.status());
        at = QUrl::fromEncoded(hop.redirectTarget());
    }
}

seam::Restore testing::useAuthorities(const QString& pemFile) { return authorities.override(QFile::encodeName(pemFile)); }

seam::Restore testing::useAddresses(const QString& host, int port, const QStringList& list) {
    QStringList bracketed;
    for (const QString& a : list) bracketed << (a.contains(QLatin1Char(':')) ? QLatin1Char('[') + a + QLatin1Char(']') : a);
    return addresses.override(host.toUtf8() + ':' + QByteArray::number(port) + ':' + bracketed.join(QLatin1Char(',')).toUtf8());
}

}  // namespace http

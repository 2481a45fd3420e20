#include "platform/ProxyRoute.h"

#include "platform/AppEnv.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace http {

namespace {
// The first answer of the lookup that libcurl can take: an http or SOCKS 5 proxy, or none.
QNetworkProxy lookedUp(const QUrl& url) {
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

// Lookups given up on that have not ended yet.
std::atomic<int> lookupsLeft{0};

// The toolkit's lookup runs on a thread of its library's, which the library's exit handler
// joins: an end while a lookup given up on still runs ends at once instead of waiting for it.
void endWithoutLookups(int status, void*) {
    if (lookupsLeft.load() > 0) appenv::endAtOnce(status);
}

// One lookup, and the asker waiting for it while it still does.
struct Lookup {
    explicit Lookup(const QUrl& u) : url(u) {}
    const QUrl url;
    std::mutex m;
    QEventLoop* waiting = nullptr;
    std::optional<Route> route;
    bool givenUp = false;
};

// The lookups, asked one after another on a thread of their own: the toolkit answers one at a
// time anyway. Made once and never destroyed, since its thread may still be in a lookup when the
// process ends.
class Lookups {
public:
    static void ask(std::shared_ptr<Lookup> lookup) {
        static Lookups* const lookups = new Lookups;
        {
            const std::lock_guard lock(lookups->m_);
            lookups->queue_.push_back(std::move(lookup));
        }
        lookups->wake_.notify_one();
    }

private:
    Lookups() { std::thread([this] { run(); }).detach(); }

    [[noreturn]] void run() {
        for (;;) {
            std::shared_ptr<Lookup> next;
            {
                std::unique_lock lock(m_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            answer(*next);
        }
    }

    static void answer(Lookup& lookup) {
        {
            // Given up on before its turn: nothing to ask.
            const std::lock_guard lock(lookup.m);
            if (lookup.givenUp) {
                --lookupsLeft;
                return;
            }
        }
        const Route route = routeFor(lookup.url);
        const std::lock_guard lock(lookup.m);
        lookup.route = route;
        if (lookup.waiting) QMetaObject::invokeMethod(lookup.waiting, &QEventLoop::quit, Qt::QueuedConnection);
        if (lookup.givenUp) --lookupsLeft;
    }

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Lookup>> queue_;
};
}  // namespace

Route routeFor(const QUrl& url) {
    const QNetworkProxy p = lookedUp(url);
    if (p.type() == QNetworkProxy::NoProxy) {
        // None for this address while one is named for a host no exclusion lists: the address is
        // among the exclusions, and goes direct. None for either: the lookup read no setting it
        // takes (all_proxy, a proxy written without its scheme), and libcurl reads the
        // environment itself, as it always has.
        QUrl elsewhere = url;
        elsewhere.setHost(QStringLiteral("proxy-lookup.invalid"));
        if (lookedUp(elsewhere).type() == QNetworkProxy::NoProxy) return {};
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

std::optional<Route> routeWithin(const QUrl& url, const QDeadlineTimer& deadline) {
    if (deadline.hasExpired()) return std::nullopt;
    QEventLoop loop;
    auto lookup = std::make_shared<Lookup>(url);
    lookup->waiting = &loop;
    Lookups::ask(lookup);

    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        {
            const std::lock_guard lock(lookup->m);
            if (lookup->route) return lookup->route;
            if (deadline.hasExpired()) {
                // The answer, should it come, is posted to no one; the loop goes with this call.
                lookup->waiting = nullptr;
                lookup->givenUp = true;
                ++lookupsLeft;
                break;
            }
        }
        if (!deadline.isForever()) timer.start(int(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX)));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // After a lookup began, so after the library's exit handler that joins it: this one runs
    // first. (Only a first lookup that had not got that far in the whole wait comes after it.)
    static std::once_flag registered;
    std::call_once(registered, [] { ::on_exit(endWithoutLookups, nullptr); });
    return std::nullopt;
}

}  // namespace http

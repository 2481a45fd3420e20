#pragma once
// Which way one HTTP request goes: the proxy the system's settings name for its address, as the
// toolkit's lookup reads them. Each hop of a redirect asks for its own address.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QUrl>

#include <optional>

namespace http {

struct Route {
    enum How {
        Environment,  // the lookup reads no setting at all: libcurl reads the environment itself
        Direct,       // the address is among the exclusions of the settings the lookup reads
        Through,      // the proxy the lookup names
    };
    How how = Environment;
    QByteArray proxy;           // Through: the proxy as libcurl takes it, scheme://host[:port]
    QByteArray user, password;  // Through: the proxy's login, when the settings give one

    bool operator==(const Route&) const = default;
};

// The route for `url`. The lookup takes as long as the settings make it (a proxy script to
// fetch, a WPAD search): never ask it on the window's thread, ask routeWithin.
Route routeFor(const QUrl& url);

// routeFor, asked on a thread of its own and waited for until `deadline`, the windows painted and
// user input held back meanwhile. Empty when the lookup has not ended by then: it is left to end
// on its own, and the program's end does not wait for it.
std::optional<Route> routeWithin(const QUrl& url, const QDeadlineTimer& deadline);

}  // namespace http

#pragma once
// One synchronous HTTP request, through libcurl, in the calling thread: the caller waits for the
// answer, the windows painted and user input held back meanwhile, as the update channel expects.
// Nothing is read from the connection further ahead of the caller than the library's buffer,
// however large the answer and however busy the program.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

class QIODevice;

namespace http {

struct Response {
    int status = 0;                                     // 0 when no answer came
    QList<std::pair<QByteArray, QByteArray>> headers;  // as received
    QByteArray body;

    // One header by name (any letter case); empty when absent.
    QByteArray header(const QByteArray& name) const;
    QString text() const { return QString::fromUtf8(body); }
};

// What one request may take: the whole transfer must be over within `deadlineMs`, and the
// body may not grow past `maxBytes`. A server that sends a byte now and then, or more than
// any answer of that kind can hold, is given up on.
struct Limits {
    int deadlineMs;
    qint64 maxBytes;
};

// Sends `method` to `url` without a body and waits for the whole answer, following redirects
// within the same deadline: 50 at most, POST turned into GET after 301, 302 and 303. The deadline
// holds through a name lookup or a proxy lookup that never ends. Only http and https addresses
// are sent, https with the server's certificate checked against the system's authorities and the
// address's name, and no hop after an https one goes to plain http. Each hop goes by the route
// the toolkit's lookup of the system's settings names for its own address (see ProxyRoute.h); a
// user and password, the proxy's or the address's, go only to the one that asks for them, in the
// scheme it asks for, and the address's only to its own scheme, host and port (a redirect's
// location may give its own). Any failure, a transfer broken off, a missed deadline, a body over
// the cap, header lines of one hop past 64 KB and two lengths included, gives a Response with
// status 0, no headers and no body. An error status (404, 500) is an answer, with the headers of
// its own head: no trailer, no interim head, nothing of an earlier hop.
Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink = nullptr);

}  // namespace http

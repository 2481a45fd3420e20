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
// within the same deadline, a name lookup that never ends included. Only http and https
// addresses are sent, https with the server's certificate checked against the system's
// authorities and the address's name, and no hop after an https one goes to plain http. The
// proxy is the one the toolkit's lookup of the system's configuration names for the address; a
// user and password, the proxy's or the address's, go only to the one that asks for them, in the
// scheme it asks for. Any failure, a transfer broken off, a missed deadline, a body over the
// cap, a head or trailer without end and two lengths included, gives a Response with status 0,
// no headers and no body. An error status (404, 500) is an answer.
// With a `sink`, the body is written to it as it arrives, never held whole in memory nor read
// far ahead of it: the Response's body stays empty. A sink that fails a write counts as a
// failure. On a failure the sink holds part of the body, which the caller throws away.
Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink = nullptr);

}  // namespace http

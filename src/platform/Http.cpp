#include "platform/Http.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace http {

namespace {
constexpr qint64 kReadBuffer = 256 * 1024;

bool sendable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The statuses that send the request on to another address, as Qt follows them.
bool redirects(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// A transfer that broke off (a closed connection, a broken chunk, a lost network) is no answer,
// whatever came of it; the errors that stand for an error status are the server's answer.
bool brokenOff(QNetworkReply::NetworkError e) {
    return e != QNetworkReply::NoError
           && (e < QNetworkReply::ContentAccessDenied || e == QNetworkReply::ProtocolFailure);
}

// One request and its reply: false when no answer came. A redirect gives its target in `next`
// and only its status in `out`.
bool fetch(QNetworkAccessManager& manager, const QByteArray& method, const QUrl& url, const QDeadlineTimer& deadline,
           const Limits& limits, QIODevice* sink, Response& out, QUrl& next) {
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    QNetworkReply* reply = manager.sendCustomRequest(req, method);
    // Qt's network thread reads no further ahead of the handler below than this, whatever the
    // size of the answer, with or without a length; unbounded, it would hold what the handler
    // has not taken yet, up to the whole body. Each hop of a redirect is a reply of its own.
    reply->setReadBufferSize(kReadBuffer);

    // The body is taken as it comes, so that no more than the cap is ever held, or, with a sink,
    // no more than what came since the last time; a transfer that passes the cap or the deadline
    // is cut off there. The cap counts what arrived, taken by the handler or not.
    QByteArray body;
    qint64 taken = 0;
    bool givenUp = false, redirected = false;
    QObject context;  // ends the handlers below before what they use goes
    auto giveUp = [&] {
        givenUp = true;
        reply->abort();
    };
    // A short write is tried again for the rest, so that a sink that fails says why.
    auto write = [&](const QByteArray& chunk) {
        for (qint64 done = 0; done < chunk.size();) {
            const qint64 n = sink->write(chunk.constData() + done, chunk.size() - done);
            if (n <= 0) return false;
            done += n;
        }
        return true;
    };
    auto take = [&] {
        const QByteArray chunk = reply->readAll();
        taken += chunk.size();
        if (taken > limits.maxBytes) giveUp();
        else if (!sink) body += chunk;
        else if (!write(chunk)) giveUp();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
        // A redirect's own body is of no use: it ends at its headers.
        if (redirects(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
            && reply->hasRawHeader("Location")) {
            redirected = true;
            reply->abort();
            return;
        }
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > limits.maxBytes) giveUp();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &context, [&](qint64 received, qint64) {
        if (!givenUp && !redirected && received > limits.maxBytes) giveUp();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
        if (!givenUp && !redirected) take();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &context, [&] {
        if (!reply->isFinished()) giveUp();
    });

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        timer.start(std::chrono::milliseconds(deadline.remainingTime()));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!givenUp && !redirected) take();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    bool answered = !givenUp && status.isValid();
    if (answered && redirected) {
        out.status = status.toInt();
        next = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    } else if (answered && !brokenOff(reply->error())) {
        out.status = status.toInt();
        out.headers = reply->rawHeaderPairs();
        out.body = body;
    } else {
        answered = false;
    }
    reply->deleteLater();
    return answered;
}
}  // namespace

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& [n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink) {
    if (!sendable(url)) return {};
    QNetworkAccessManager manager;
    // Redirects are followed here, each to a reply of its own, as Qt follows them: a bounded
    // number of times, never from https to http, and with GET unless the status keeps the method.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    const QDeadlineTimer deadline(limits.deadlineMs);
    QByteArray verb = method;
    QUrl at = url;
    for (int hop = 0; hop <= QNetworkRequest(url).maximumRedirectsAllowed(); ++hop) {
        Response out;
        QUrl next;
        if (!fetch(manager, verb, at, deadline, limits, sink, out, next)) return {};
        if (next.isEmpty()) return out;
        const bool lessSafe = at.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                              && next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (!sendable(next) || lessSafe) return {};
        if (out.status != 307 && out.status != 308) verb = "GET";
        at = next;
    }
    return {};
}

}  // namespace http

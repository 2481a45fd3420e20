#include "platform/Http.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace http {

namespace {
constexpr qint64 kReadBuffer = 256 * 1024;
}  // namespace

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& [n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

Response request(const QByteArray& method, const QUrl& url, const Limits& limits, QIODevice* sink) {
    Response out;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return out;

    QNetworkAccessManager manager;
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    QNetworkReply* reply = manager.sendCustomRequest(req, method);
    // Qt's network thread reads no further ahead of the handler below than this, whatever the
    // size of the answer, with or without a length; unbounded, it would hold what the handler
    // has not taken yet, up to the whole body.
    reply->setReadBufferSize(kReadBuffer);

    // The body is taken as it comes, so that no more than the cap is ever held, or, with a sink,
    // no more than what came since the last time; a transfer that passes the cap or the deadline
    // is cut off there. The cap counts what arrived, taken by the handler or not.
    QByteArray body;
    qint64 taken = 0;
    bool givenUp = false;
    QObject context;  // ends the handlers below before what they use goes
    auto giveUp = [&] {
        givenUp = true;
        reply->abort();
    };
    auto take = [&] {
        const QByteArray chunk = reply->readAll();
        taken += chunk.size();
        if (taken > limits.maxBytes) giveUp();
        else if (!sink) body += chunk;
        else if (sink->write(chunk) != chunk.size()) giveUp();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > limits.maxBytes) giveUp();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &context, [&](qint64 received, qint64) {
        if (!givenUp && received > limits.maxBytes) giveUp();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
        if (!givenUp) take();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] {
        if (!reply->isFinished()) giveUp();
    });

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        deadline.start(limits.deadlineMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!givenUp) take();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!givenUp && status.isValid()) {
        out.status = status.toInt();
        out.headers = reply->rawHeaderPairs();
        out.body = body;
    }
    reply->deleteLater();
    return out;
}

}  // namespace http

#include "platform/Http.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace http {

QString Response::allHeaders() const {
    QString out;
    for (const auto& [name, value] : headers)
        out += QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value) + QStringLiteral("\r\n");
    return out;
}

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

    // The body is taken as it comes, so that no more than the cap is ever held, or, with a sink,
    // no more than what came since the last time; a transfer that passes the cap or the deadline
    // is cut off there.
    QByteArray body;
    qint64 received = 0;
    bool givenUp = false;
    QObject context;  // ends the handlers below before what they use goes
    auto giveUp = [&] {
        givenUp = true;
        reply->abort();
    };
    auto take = [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > limits.maxBytes) giveUp();
        else if (!sink) body += chunk;
        else if (sink->write(chunk) != chunk.size()) giveUp();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > limits.maxBytes) giveUp();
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

#include "platform/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace http {

namespace {
// A server that accepts the connection and then says nothing must not hold the program.
constexpr int kTransferTimeoutMs = 30000;
}  // namespace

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

Response request(const QByteArray& method, const QUrl& url) {
    Response out;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return out;

    QNetworkAccessManager manager;
    QNetworkRequest req(url);
    req.setTransferTimeout(kTransferTimeoutMs);
    req.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    QNetworkReply* reply = manager.sendCustomRequest(req, method);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        out.status = status.toInt();
        out.headers = reply->rawHeaderPairs();
        out.body = reply->readAll();
    }
    reply->deleteLater();
    return out;
}

}  // namespace http

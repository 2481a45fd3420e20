// Which way a request goes for the proxy settings of the environment, as the toolkit's lookup
// reads them: through the proxy it names, direct where its exclusions name the address, or by
// libcurl's own reading where it reads nothing. No request is sent.
#include "fixtures/ProxySettings.h"
#include "fixtures/TestMain.h"

#include "platform/ProxyRoute.h"

#include <QTest>

Q_DECLARE_METATYPE(http::Route)

namespace {
http::Route through(const QByteArray& proxy, const QByteArray& user = {}, const QByteArray& password = {}) {
    return {http::Route::Through, proxy, user, password};
}
const http::Route direct{http::Route::Direct, {}, {}, {}};
const http::Route environment{};
}  // namespace

class TestProxyRoute : public QObject {
    Q_OBJECT

private slots:
    void route_data() {
        QTest::addColumn<QByteArrayList>("settings");  // NAME=value
        QTest::addColumn<QString>("url");
        QTest::addColumn<http::Route>("route");
        const QByteArray proxy = "http_proxy=http://p.invalid:3128";
        const QString server = "http://actualizari.primarie.invalid/version.txt";
        const QString secure = "https://actualizari.primarie.invalid/version.txt";
        const struct {
            const char* name;
            QByteArrayList settings;
            QString url;
            http::Route route;
        } rows[] = {
            {"nothing set", {}, server, environment},
            {"http_proxy", {proxy}, server, through("http://p.invalid:3128")},
            {"HTTP_PROXY", {"HTTP_PROXY=http://p.invalid:3128"}, server, through("http://p.invalid:3128")},
            {"http_proxy serves https too", {proxy}, secure, through("http://p.invalid:3128")},
            {"https_proxy for https", {proxy, "https_proxy=http://s.invalid:3129"}, secure, through("http://s.invalid:3129")},
            {"https_proxy alone, an http server", {"https_proxy=http://s.invalid:3129"}, server, environment},
            {"all_proxy alone", {"all_proxy=http://p.invalid:3128"}, server, environment},
            {"a proxy without its scheme", {"http_proxy=p.invalid:3128"}, server, environment},
            {"a SOCKS 5 proxy looks names up itself", {"http_proxy=socks5://p.invalid:1080"}, server,
             through("socks5h://p.invalid:1080")},
            {"the proxy's login, decoded", {"http_proxy=http://birou:par%40la@p.invalid:3128"}, server,
             through("http://p.invalid:3128", "birou", "par@la")},
            {"an IPv6 proxy", {"http_proxy=http://[::1]:3128"}, server, through("http://[::1]:3128")},
            {"a proxy without its port", {"http_proxy=http://p.invalid"}, server, through("http://p.invalid")},
            {"no_proxy naming the host", {proxy, "no_proxy=actualizari.primarie.invalid"}, server, direct},
            {"no_proxy naming the host and its port", {proxy, "no_proxy=actualizari.primarie.invalid:8080"},
             "http://actualizari.primarie.invalid:8080/", direct},
            {"no_proxy naming the host with another port", {proxy, "no_proxy=actualizari.primarie.invalid:8080"},
             "http://actualizari.primarie.invalid:8081/", through("http://p.invalid:3128")},
            {"no_proxy naming the domain with a star", {proxy, "no_proxy=*.primarie.invalid"}, server, direct},
            {"no_proxy naming the domain with a dot", {proxy, "no_proxy=.primarie.invalid"}, server, direct},
            {"no_proxy naming a range", {proxy, "no_proxy=10.0.0.0/8"}, "http://10.1.2.3/version.txt", direct},
            {"no_proxy naming another host", {proxy, "no_proxy=alta.primarie.invalid"}, server,
             through("http://p.invalid:3128")},
            {"this computer, with a proxy the lookup reads", {proxy}, "http://localhost:8080/", direct},
            {"this computer, with all_proxy alone", {"all_proxy=http://p.invalid:3128"}, "http://127.0.0.1:8080/",
             environment},
        };
        for (const auto& row : rows) QTest::newRow(row.name) << row.settings << row.url << row.route;
    }
    void route() {
        QFETCH(QByteArrayList, settings);
        QFETCH(QString, url);
        QFETCH(http::Route, route);
        const ProxyEnvironment environment(settings);
        const http::Route found = http::routeFor(QUrl(url));
        QCOMPARE(int(found.how), int(route.how));
        QCOMPARE(found.proxy, route.proxy);
        QCOMPARE(found.user, route.user);
        QCOMPARE(found.password, route.password);
        // Asked on a thread of its own, the same.
        QVERIFY(http::routeWithin(QUrl(url), QDeadlineTimer(60000)) == route);
    }
};

ZV_TEST_MAIN(TestProxyRoute)
#include "tst_proxyroute.moc"

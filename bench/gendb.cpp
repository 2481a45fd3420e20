// Makes the benchmark database, so the program can be tried on an office-sized file:
//   gendb /tmp/Zarvel.mdb && cp /tmp/Zarvel.mdb build/app/Zarvel.mdb
#include "GenerateDb.h"

#include "db/Db.h"
#include "platform/AppEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    appenv::Application<QCoreApplication> app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gendb <output.mdb>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer t;
    t.start();
    try {
        const benchdb::Summary s = benchdb::generateDatabase(out);
        std::printf("%s: %s (%lld ms)\n", qPrintable(out), qPrintable(s.toString()), t.elapsed());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "gendb: %s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gendb: %s\n", e.what());
        return 1;
    }
    return 0;
}

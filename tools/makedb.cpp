// Builds the empty database that ships with the program: the schema, the seed rows and the
// three fixed lists loaded from their files by the program's own import.
#include "core/Globals.h"
#include "core/SchemaUpgrade.h"
#include "platform/AppEnv.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {
QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}
}  // namespace

int main(int argc, char** argv) {
    appenv::Application<QCoreApplication> app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makedb <data folder> <output file>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    try {
        QFile::remove(out);
        BazaDate = db::Database::create(out);
        BazaDate->execScript(readAll(data + "/schema.sql"));
        BazaDate->execScript(readAll(data + "/seed.sql"));
        CaleBD = data;
        const auto answers = ui::testing::install();
        ImportListaVenituri(*BazaDate);
        ImportListaBife(*BazaDate);
        ImportListaActe(*BazaDate);
        for (const QString& m : ui::testing::shownTexts()) std::fprintf(stderr, "%s\n", qPrintable(m));
        const struct { const char* table; int rows; } expected[] = {{"ListaVenituri", 79}, {"ListaBife", 84}, {"ListaActe", 28}};
        for (const auto& e : expected) {
            const qint64 n = BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + e.table).toLongLong();
            if (n != e.rows) {
                std::fprintf(stderr, "%s holds %lld rows instead of %d\n", e.table, n, e.rows);
                BazaDate.reset();
                QFile::remove(out);
                return 1;
            }
        }
        // Keys given from the highest the seed holds on, as in a file the upgrade has seen.
        RecordKeysGiven(*BazaDate);
        // Its indexes are built in SQLite's own order: the upgrade has nothing to rebuild.
        BazaDate->exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
        BazaDate->exec(QStringLiteral("VACUUM"));
        BazaDate.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedb: %s\n", e.what());
        BazaDate.reset();
        QFile::remove(out);
        return 1;
    }
    return 0;
}

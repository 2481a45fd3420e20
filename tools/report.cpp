// One monthly report from the command line, through the same exporters as the reports window;
// the filled copy stays in OUTDIR and is not opened. Messages the window would show go to stderr.
//   report DATABASE REPORT MONTH YEAR OUTDIR [APPWORD] [GRADINITA_ID]
//   REPORT: anexa2, anexa4, ajpis or anexa5; APPWORD 2 fills the .ods template, any other the .xls.
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"
#include "platform/Seams.h"
#include "office/Office.h"
#include "reports/Seams.h"
#include "ui/Seams.h"
#include "ui/Ui.h"
#include "reports/Exportatori.h"
#include "reports/IesireRaport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace reports;

namespace {
// Prints the expected arguments and returns 2, the exit code for wrong arguments.
int usage() {
    std::fprintf(stderr, "usage: report DATABASE anexa2|anexa4|ajpis|anexa5 MONTH YEAR OUTDIR [APPWORD] [GRADINITA_ID]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    appenv::Application<QCoreApplication> app(argc, argv);
    const QStringList a = app.arguments();
    // The list starts with the program name, so 6 to 8 entries mean the five required arguments
    // plus up to two optional ones.
    if (a.size() < 6 || a.size() > 8) return usage();
    // The name is compared in lower case, so ANEXA2 and Anexa2 both pick Anexa2. Any other name
    // ends in usage, so tip is set past this chain.
    const QString kind = a[2].toLower();
    TipRaport tip;
    if (kind == QLatin1String("anexa2")) tip = TipRaport::Anexa2;
    else if (kind == QLatin1String("anexa4")) tip = TipRaport::Anexa4;
    else if (kind == QLatin1String("ajpis")) tip = TipRaport::AJPIS;
    else if (kind == QLatin1String("anexa5")) tip = TipRaport::Anexa5;
    else return usage();
    // Month must be 1 to 12 and year 1900 to 9999, and a non-number fails its ok flag. AnText
    // keeps the year as typed.
    bool okLuna = false, okAn = false;
    ParametriRaport p;
    p.Luna = a[3].toInt(&okLuna);
    p.AnText = a[4];
    p.An = a[4].toInt(&okAn);
    if (!okLuna || p.Luna < 1 || p.Luna > 12 || !okAn || p.An < 1900 || p.An > 9999) return usage();
    p.DeschideCopia = false;
    // Without APPWORD this is 1, and text that is not a number gives 0. Only 2 picks the .ods
    // family, so "3" or "x" both give Excel.
    AppWord = uint8_t(a.size() > 6 ? a[6].toInt() : 1);
    const Familie familie = AppWord == 2 ? Familie::Ods : Familie::Excel;

    // The templates come from the assembled program folder.
    const auto folder = appenv::testing::useProgramFolder(QStringLiteral(ZV_APP_DIR));
    // OUTDIR is made absolute. The returned values stay in locals until main returns.
    const auto output = testing::useFolderIesire(QFileInfo(a[5]).absoluteFilePath());
    // From here on, messages are recorded and printed at the end.
    const auto answers = ui::testing::install();
    int rc = 0;
    try {
        BazaDate = db::Database::open(a[1]);
        InitNumeLuni();
        IniFileHelper ini;
        LoadSetting(ini, "Generale", "StrSat");
        // Activ = -1 marks the active school year. With no such row the year key is 0 and the
        // ticket value is 50, as it is when the value is null.
        db::Recordset an = BazaDate->query(QStringLiteral("SELECT AnScolarID, ValoareTichet FROM AniScolari WHERE Activ = -1"));
        p.AnScolarID = an.eof() ? 0 : uint8_t(an.integer(QStringLiteral("AnScolarID")));
        p.ValoareTichet = (an.eof() || an.isNull(QStringLiteral("ValoareTichet")))
                              ? Currency::fromInt(50)
                              : Currency::fromDouble(an.number(QStringLiteral("ValoareTichet")));

        QList<std::pair<uint8_t, QString>> gradinite;
        if (tip == TipRaport::Anexa2) {
            QString sql = QStringLiteral("SELECT ScoalaID, Denumire FROM Scoli");
            QVariantList params;
            // A seventh argument narrows the export to that one kindergarten.
            if (a.size() > 7) {
                sql += QStringLiteral(" WHERE ScoalaID = ?");
                params << a[7].toLongLong();
            }
            for (db::Recordset sc = BazaDate->query(sql, params); !sc.eof(); sc.MoveNext()) {
                const qint64 key = sc.integer(QStringLiteral("ScoalaID"));
                // The key must fit uint8_t. A key of 300 is reported, sets rc to 1 and is skipped,
                // while the others are still exported.
                if (key < 1 || key > 255) {
                    std::fprintf(stderr, "kindergarten %lld does not fit one byte\n", key);
                    rc = 1;
                    continue;
                }
                gradinite.append({uint8_t(key), sc.text(QStringLiteral("Denumire"))});
            }
            // The rc check stops "no kindergarten" from being printed when rows existed but were
            // all skipped for their keys.
            if (gradinite.isEmpty() && rc == 0) {
                std::fprintf(stderr, "no kindergarten\n");
                rc = 1;
            }
            for (const auto& g : gradinite) {
                const Rezultat r = Exporta(*BazaDate, tip, familie, p, g.first, g.second);
                if (r == Rezultat::Esuat || r == Rezultat::SablonRefuzat) rc = 1;
                // The template that cannot be read fails every kindergarten alike: said once.
                if (r == Rezultat::SablonRefuzat) break;
            }
        } else if (const Rezultat r = Exporta(*BazaDate, tip, familie, p);
                   r == Rezultat::Esuat || r == Rezultat::SablonRefuzat) {
            rc = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report: %s\n", e.what());
        rc = 1;
    }
    // This runs after the try, so messages recorded before a thrown error still reach stderr.
    for (const QString& m : ui::testing::shownTexts()) std::fprintf(stderr, "%s\n", qPrintable(m));
    // The database is closed before office::stop on every path past the argument checks.
    BazaDate.reset();
    office::stop();
    return rc;
}

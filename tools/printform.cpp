// Draws a printed form into a PDF (A4) through the printer's surface, with the code of the
// preview window's "Print tot": every page of the form, filled with a stored request or blank.
//     printform DATABASE CERERE_ID TIP OUT.pdf
// TIP 1 request form, 2 field inquiry (of request CERERE_ID); 3 and 4 the blank forms (CERERE_ID 0).
// The settings are read, never written, from setari248.ini beside the database when it is there.
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "platform/IniFileHelper.h"
#include "ui/Ui.h"
#include "printform/PageDrivers.h"
#include "printform/PrintJob.h"
#include "printform/PrinterSurface.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

void readSettings(const QString& file) {
    using settings::AtLoad;
    IniFileHelper ini;
    const bool present = QFileInfo::exists(file);
    for (const settings::Key& k : settings::keys())
        k.set(present ? ini.ReadIniKey(file, QLatin1String(k.section), QLatin1String(k.name)) : QString());
    // The defaults as the program gives them, kept in memory only.
    for (const settings::Key& k : settings::keys()) {
        const QString now = k.memory();
        const bool empty = now.isEmpty() || now == QLatin1String("0");
        if (k.atLoad == AtLoad::Fixed || ((k.atLoad == AtLoad::Default || k.atLoad == AtLoad::WrittenBack) && empty))
            k.set(QLatin1String(k.def));
    }
}

int usage() {
    std::fprintf(stderr, "usage: printform DATABASE CERERE_ID TIP OUT.pdf\n"
                         "  TIP 1 request form, 2 field inquiry, 3 blank request form, 4 blank field inquiry\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    appenv::Application<QApplication> app(argc, argv);
    if (argc != 5) return usage();
    const QString database = QString::fromLocal8Bit(argv[1]);
    bool idOk = false, tipOk = false;
    const int cerereId = QString::fromLocal8Bit(argv[2]).toInt(&idOk);
    const int tipArg = QString::fromLocal8Bit(argv[3]).toInt(&tipOk);
    const QString out = QString::fromLocal8Bit(argv[4]);
    if (!idOk || !tipOk || tipArg < 1 || tipArg > 4 || cerereId < 0) return usage();
    uint8_t tip = uint8_t(tipArg);
    if (printform::IsFilled(tip) == (cerereId == 0)) return usage();

    // Whatever a page would ask the clerk goes to the error output.
    const auto answers = ui::testing::install();
    int rc = 0;
    try {
        BazaDate = db::Database::open(database);
        CaleBD = QFileInfo(database).absolutePath();
        readSettings(CaleBD + QStringLiteral("/setari248.ini"));
        InitNumeLuni();
        InitNumeLuniMici();
        if (printform::IsFilled(tip) &&
            BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = ?"), {cerereId}).toLongLong() == 0)
            throw AppError(3021, QStringLiteral("No current record."), QStringLiteral("Cereri %1").arg(cerereId));
        printform::SetCerereTiparita(*BazaDate, cerereId);
        const auto pdf = printform::PrinterSurface::ForPdf(out);
        printform::PrintJob(*pdf, printform::PagesOf(printform::PrintCommand::All, printform::PageCount(tip), 0), tip);
    } catch (const AppError& e) {
        std::fprintf(stderr, "printform: %s\n", qPrintable(e.text()));
        rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "printform: %s\n", e.what());
        rc = 1;
    }
    for (const QString& m : ui::testing::shownTexts()) std::fprintf(stderr, "%s\n", qPrintable(m));
    BazaDate.reset();
    if (rc != 0) QFile::remove(out);
    return rc;
}

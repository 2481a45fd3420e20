#include "core/Startup.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "core/Update.h"
#include "core/frmGeneral.h"
#include "core/frmLogin.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>

namespace {
const QString kGenerale = QStringLiteral("Generale");

[[noreturn]] void failStart(const QString& text) {
    ui::MsgBox(text, ui::OKOnly, ui::Critical);
    appenv::endProgram(1);
}
}  // namespace

void Main(const QStringList& args, const std::function<void()>& showMainWindow) {
    if (!appenv::acquireSingleInstance()) appenv::endProgram(0);

    IniFileHelper ini;
    const QString settings = appenv::settingsFile();

    LoadSetting(ini, "Generale", "OpresteActualizareAutomata");
    if (OpresteActualizareAutomata == 0) HandleUpdateCommandLine(args);

    NumeBD = QStringLiteral("Zarvel.mdb");

    CaleBD = ini.ReadIniKey(settings, kGenerale, QStringLiteral("CaleBD"));
    if (CaleBD.isEmpty()) {
        CaleBD = appenv::programFolder();
        ini.WriteIniKey(settings, kGenerale, QStringLiteral("CaleBD"), CaleBD);
    }
    CaleBD = QDir::fromNativeSeparators(CaleBD);
    while (CaleBD.size() > 1 && CaleBD.endsWith(QChar('/'))) CaleBD.chop(1);

    const QString dbFile = CaleBD + QChar('/') + NumeBD;
    switch (ini.FileStatus(dbFile)) {
    case IniFileHelper::Absent: {
        const int answer = ui::MsgBox(QStringLiteral("Baza de date ") + NumeBD + QStringLiteral(" nu a fost gasita in locatia ") + CaleBD
                                          + QChar('\n') + QStringLiteral("Doriti sa selectati o noua locatie?"),
                                      ui::YesNo, ui::Question, QStringLiteral("?"));
        if (answer == ui::Yes) {
            frmGeneral chooser;
            chooser.Tip = 2;
            chooser.Form_Load();
            ui::ShowModal(&chooser);
        }
        appenv::endProgram(0);
    }
    case IniFileHelper::EndSilently:
        appenv::endProgram(0);
    case IniFileHelper::Unreachable:
        ui::MsgBox(QStringLiteral("Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"));
        appenv::endProgram(0);
    default:
        break;
    }

    // A file from another program (an Access file of an older installation) is refused
    // before anything is copied or written.
    QString reason;
    if (!db::looksLikeDatabase(dbFile, &reason))
        failStart(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(dbFile) + QStringLiteral(" nu poate fi deschisa: ") + reason + QChar('.'));

    const QString firstCopy = CaleBD + QStringLiteral("/Zarvel2016.mdb");
    if (ini.FileStatus(firstCopy) == IniFileHelper::Absent) {
        QFile source(dbFile);
        if (!source.copy(firstCopy))
            failStart(QStringLiteral("Copia bazei de date nu a putut fi facuta in ") + QDir::toNativeSeparators(firstCopy)
                      + QStringLiteral(": ") + source.errorString());
    }

    try {
        BazaDate = db::Database::open(dbFile);
    } catch (const db::DbError& e) {
        failStart(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(dbFile) + QStringLiteral(" nu poate fi deschisa: ")
                  + e.text());
    }

    LoadSettings(ini);

    try {
        UpgradeSchema();
    } catch (const db::DbError& e) {
        failStart(e.text());
    }

    if (!pass.isEmpty()) {
        frmLogin login;
        ui::ShowModal(&login);
        if (!login.OK) appenv::endProgram(0);
    }

    InitNumeLuni();
    showMainWindow();
    InitNumeLuniMici();
}

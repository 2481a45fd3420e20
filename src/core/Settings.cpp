#include "core/Settings.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"

#include <limits>

namespace {

class Reader {
public:
    explicit Reader(IniFileHelper& ini) : ini_(ini), file_(appenv::settingsFile()) {}

    QString text(const char* section, const char* key) const {
        return ini_.ReadIniKey(file_, QLatin1String(section), QLatin1String(key));
    }
    // A number that does not fit its variable reads as 0, like an absent key, so that a key
    // with a default gets it instead of a wrapped-around value.
    uint8_t byte(const char* section, const char* key) const { return uint8_t(ValInRange(text(section, key), 0, 255)); }
    int16_t int16(const char* section, const char* key) const {
        return int16_t(ValInRange(text(section, key), std::numeric_limits<int16_t>::min(),
                                  std::numeric_limits<int16_t>::max()));
    }
    int32_t int32(const char* section, const char* key) const {
        return int32_t(ValInRange(text(section, key), std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max()));
    }

    void defaultByte(uint8_t& var, const char* section, const char* key, uint8_t def) const {
        if (var != 0) return;
        var = def;
        ini_.WriteIniKey(file_, QLatin1String(section), QLatin1String(key), QString::number(def));
    }
    void defaultText(QString& var, const char* section, const char* key, const QString& def) const {
        if (!var.isEmpty()) return;
        var = def;
        ini_.WriteIniKey(file_, QLatin1String(section), QLatin1String(key), def);
    }

private:
    IniFileHelper& ini_;
    QString file_;
};

}  // namespace

void LoadSettings(IniFileHelper& ini) {
    const Reader r(ini);
    pass = r.text("Generale", "pass");
    NrCerereAnexa3 = r.text("Ordonari", "NrCerereAnexa3");
    FontSize[0] = r.byte("Fonturi", "FontSize0");
    r.defaultByte(FontSize[0], "Fonturi", "FontSize0", 10);
    FontName[0] = r.text("Fonturi", "FontName0");
    r.defaultText(FontName[0], "Fonturi", "FontName0", QStringLiteral("Times New Roman"));
    FontB[0] = r.byte("Fonturi", "FontB0");
    FontI[0] = r.byte("Fonturi", "FontI0");
    FontU[0] = r.byte("Fonturi", "FontU0");
    AfisCereri = 1;  // whatever the file holds: the main window always fills its request list at start
    Anexa3 = r.text("Fisiere", "Anexa3");
    r.defaultText(Anexa3, "Fisiere", "Anexa3", QStringLiteral("Centralizator.xls"));
    Anexa4 = r.text("Fisiere", "Anexa4");
    r.defaultText(Anexa4, "Fisiere", "Anexa4", QStringLiteral("Statistica.xls"));
    StatPlata = r.text("Fisiere", "StatPlata");
    r.defaultText(StatPlata, "Fisiere", "StatPlata", QStringLiteral("StatPlata.xls"));
    Anexa2ExportWord = r.byte("Generale", "Anexa2ExportWord");
    StrSat = r.text("Generale", "StrSat");
    AfisSerieStatPlata = r.byte("Generale", "AfisSerieStatPlata");
    PermiteCerere = r.byte("Generale", "PermiteCerere");
    ReteaSetat = r.byte("Generale", "ReteaSetat");
    StPlTabelat = r.byte("StPlata", "StPlTabelat");
    HeightRowStPlata = r.byte("StPlata", "HeightRowStPlata");
    r.defaultByte(HeightRowStPlata, "StPlata", "HeightRowStPlata", 36);
    StPlColNrC = r.byte("StPlata", "StPlColNrC");
    SanatZecimale = r.byte("Sanatate", "SanatZecimale");
    SanatShowSuspend = r.byte("Sanatate", "SanatShowSuspend");
    SanatCateg = r.text("Sanatate", "SanatCateg");
    SanatShowAsigurati = r.byte("Sanatate", "SanatShowAsigurati");
    Sanat18Ani = r.byte("Sanatate", "Sanat18Ani");
    SanatParinti = r.byte("Sanatate", "SanatParinti");
    SanatAnexa3Sume = r.byte("Sanatate", "SanatAnexa3Sume");
    r.defaultText(SanatCateg, "Sanatate", "SanatCateg", QStringLiteral("TAS"));
    SanatReprLegal = r.byte("Sanatate", "SanatReprLegal");
    r.defaultByte(SanatReprLegal, "Sanatate", "SanatReprLegal", 1);
    AppWord = r.byte("App", "AppWord");
    r.defaultByte(AppWord, "App", "AppWord", 1);
    TotiLucratorii = r.byte("Setari", "TotiLucratorii");
    ShowRepusiAnexa14 = r.byte("Anexe", "ShowRepusiAnexa14");
    LunaSetata = r.byte("Setari", "LunaSetata");
    AnSetat = r.int16("Setari", "AnSetat");
    // The working month's defaults stay in memory; the working-month dialog writes the keys.
    if (LunaSetata == 0) LunaSetata = 4;
    if (AnSetat == 0) AnSetat = 2016;
    DataCerereTiparita = r.byte("Generale", "DataCerereTiparita");
    r.defaultByte(DataCerereTiparita, "Generale", "DataCerereTiparita", 1);
    NrCerereTiparita = r.byte("Generale", "NrCerereTiparita");
    Cerere13Pag = r.byte("Cereri", "Cerere13Pag");
    Ancheta14Pag = r.byte("Cereri", "Ancheta14Pag");
    CuloareVenit = r.text("Generale", "CuloareVenit");
    CuloareCerere = r.int32("Generale", "CuloareCerere");
    OpresteActualizareAutomata = r.byte("Generale", "OpresteActualizareAutomata");
    Afis1Luna = r.byte("Anexa3", "Afis1Luna");
}

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    IniFileHelper().WriteIniKey(appenv::settingsFile(), section, key, value);
}

void InitNumeLuni() {
    NumeLuni = {QStringLiteral("Ianuarie"), QStringLiteral("Februarie"), QStringLiteral("Martie"),
                QStringLiteral("Aprilie"),  QStringLiteral("Mai"),       QStringLiteral("Iunie"),
                QStringLiteral("Iulie"),    QStringLiteral("August"),    QStringLiteral("Septembrie"),
                QStringLiteral("Octombrie"), QStringLiteral("Noiembrie"), QStringLiteral("Decembrie"),
                QString()};
}

void InitNumeLuniMici() {
    NumeLuniMici = QStringLiteral(",ianuarie,februarie,martie,aprilie,mai,iunie,iulie,august,septembrie,"
                                  "octombrie,noiembrie,decembrie")
                       .split(QLatin1Char(','));
}

#include "core/Settings.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"
#include "ui/Ui.h"

#include <QDir>
#include <limits>
#include <stdexcept>

namespace settings {

namespace {

using T = Type;
using A = AtLoad;

// Order: as LoadSettings reads the keys. The options window writes in its own order
// (optionsOrder) and finds each key's control by its objectName; "cmdFont(0)" stands for
// the window's copy of font slot 0, edited by the font chooser.
const Key kKeys[] = {
    {"Generale", "CaleBD", T::Text, 1024, &CaleBD, nullptr, A::ByStartup, 0, nullptr},
    {"Generale", "pass", T::Text, 255, &pass, nullptr, A::Read, 0, nullptr},
    {"Ordonari", "NrCerereAnexa3", T::Text, 12, &NrCerereAnexa3, nullptr, A::Read, 1, "cboNrCerereAnexa3"},
    {"Fonturi", "FontSize0", T::Byte, 0, &FontSize[0], "10", A::WrittenBack, 4, "cmdFont(0)"},
    {"Fonturi", "FontName0", T::Text, 64, &FontName[0], "Times New Roman", A::WrittenBack, 5, "cmdFont(0)"},
    {"Fonturi", "FontB0", T::Flag, 0, &FontB[0], nullptr, A::Read, 6, "cmdFont(0)"},
    {"Fonturi", "FontI0", T::Flag, 0, &FontI[0], nullptr, A::Read, 7, "cmdFont(0)"},
    {"Fonturi", "FontU0", T::Flag, 0, &FontU[0], nullptr, A::Read, 8, "cmdFont(0)"},
    // The main window always fills its request list at start.
    {"Afisari", "AfisCereri", T::Flag, 0, &AfisCereri, "1", A::Fixed, 9, "chkAfisCereri"},
    {"Fisiere", "Anexa3", T::Text, 255, &Anexa3, "Centralizator.xls", A::WrittenBack, 10, "txtAnexa3"},
    {"Fisiere", "Anexa4", T::Text, 255, &Anexa4, "Statistica.xls", A::WrittenBack, 11, "txtAnexa4"},
    {"Fisiere", "StatPlata", T::Text, 255, &StatPlata, "StatPlata.xls", A::WrittenBack, 12, "txtStatPlata"},
    {"Generale", "Anexa2ExportWord", T::Flag, 0, &Anexa2ExportWord, nullptr, A::Read, 14, "chkAnexa2ExportWord"},
    {"Generale", "StrSat", T::Text, 15, &StrSat, nullptr, A::Read, 15, "txtStrSat"},
    {"Generale", "AfisSerieStatPlata", T::Flag, 0, &AfisSerieStatPlata, nullptr, A::Read, 13, "chkSerieStatPlata"},
    {"Generale", "PermiteCerere", T::Flag, 0, &PermiteCerere, nullptr, A::Read, 16, "chkPermiteCerere"},
    {"Generale", "ReteaSetat", T::Flag, 0, &ReteaSetat, nullptr, A::Read, 17, "chkReteaSetat"},
    {"StPlata", "StPlTabelat", T::Flag, 0, &StPlTabelat, nullptr, A::Read, 18, "chkStPlTabelat"},
    {"StPlata", "HeightRowStPlata", T::Byte, 0, &HeightRowStPlata, "36", A::WrittenBack, 20, "txtHeightRowStPlata"},
    {"StPlata", "StPlColNrC", T::Flag, 0, &StPlColNrC, nullptr, A::Read, 19, "chkStPlColNrC"},
    {"Sanatate", "SanatZecimale", T::Flag, 0, &SanatZecimale, nullptr, A::Read, 23, "chkSanatZecimale"},
    {"Sanatate", "SanatShowSuspend", T::Flag, 0, &SanatShowSuspend, nullptr, A::Read, 24, "chkSanatShowSuspend"},
    {"Sanatate", "SanatCateg", T::Text, 3, &SanatCateg, "TAS", A::WrittenBack, 21, "cboSanatCateg"},
    {"Sanatate", "SanatShowAsigurati", T::Flag, 0, &SanatShowAsigurati, nullptr, A::Read, 25, "chkSanatShowAsigurati"},
    {"Sanatate", "Sanat18Ani", T::Flag, 0, &Sanat18Ani, nullptr, A::Read, 26, "chkSanat18Ani"},
    {"Sanatate", "SanatParinti", T::Flag, 0, &SanatParinti, nullptr, A::Read, 27, "chkSanatParinti"},
    {"Sanatate", "SanatAnexa3Sume", T::Flag, 0, &SanatAnexa3Sume, nullptr, A::Read, 28, "chkSanatAnexa3Sume"},
    {"Sanatate", "SanatReprLegal", T::Byte, 0, &SanatReprLegal, "1", A::WrittenBack, 22, "cboSanatReprLegal"},
    {"App", "AppWord", T::Byte, 0, &AppWord, "1", A::WrittenBack, 31, "cboAppWord"},
    {"Setari", "TotiLucratorii", T::Flag, 0, &TotiLucratorii, nullptr, A::Read, 29, "chkTotiLucratorii"},
    {"Anexe", "ShowRepusiAnexa14", T::Flag, 0, &ShowRepusiAnexa14, nullptr, A::Read, 30, "chkShowRepusiAnexa14"},
    // The working month's defaults stay in memory; the working-month dialog writes the keys.
    {"Setari", "LunaSetata", T::Byte, 0, &LunaSetata, "4", A::Default, 0, nullptr},
    {"Setari", "AnSetat", T::Int16, 0, &AnSetat, "2016", A::Default, 0, nullptr},
    {"Generale", "DataCerereTiparita", T::Byte, 0, &DataCerereTiparita, "1", A::WrittenBack, 33, "cboDataCerere"},
    {"Generale", "NrCerereTiparita", T::Flag, 0, &NrCerereTiparita, nullptr, A::Read, 34, "chkNrCerere"},
    {"Cereri", "Cerere13Pag", T::Flag, 0, &Cerere13Pag, nullptr, A::Read, 35, "chkCerere13Pag"},
    {"Cereri", "Ancheta14Pag", T::Flag, 0, &Ancheta14Pag, nullptr, A::Read, 36, "chkAncheta14Pag"},
    {"Generale", "CuloareVenit", T::Text, 11, &CuloareVenit, nullptr, A::Read, 2, "cmdCuloareVenituri"},
    {"Generale", "CuloareCerere", T::Int32, 0, &CuloareCerere, nullptr, A::Read, 3, "cmdCuloareCerere"},
    {"Generale", "OpresteActualizareAutomata", T::Flag, 0, &OpresteActualizareAutomata, nullptr, A::Read, 37, "chk_update_off"},
    // Start-up reads it before LoadSettings, with the update switch; no default, so no update channel.
    {"Generale", "ServerActualizare", T::Text, 2048, &ServerActualizare, nullptr, A::Read, 0, nullptr},
    {"Anexa3", "Afis1Luna", T::Flag, 0, &Afis1Luna, nullptr, A::Read, 32, "chkAfis1Luna"},
};

template <class Int>
Int inRange(const QString& text) {
    return Int(ValInRange(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// Any number but 0 sets a flag ("-1", "255", "300"); one that does not fit the byte counts as 1.
uint8_t flag(const QString& text) {
    if (Val(text) == 0) return 0;
    const int64_t n = ValInRange(text, 1, 255);
    return uint8_t(n != 0 ? n : 1);
}

// A value pasted or left in the file can be megabytes long; what it feeds (an address put
// into every row of the main list, a path, a font name) takes only so much.
QString cut(QString text, int length) {
    if (text.size() <= length) return text;
    // A character outside the BMP is not split in half.
    if (text.at(length - 1).isHighSurrogate()) --length;
    text.truncate(length);
    return text;
}

bool isEmptyOrZero(const Key& k) {
    return k.type == Type::Text ? k.memory().isEmpty() : k.number() == 0;
}

}  // namespace

QString Key::id() const { return QLatin1String(section) + QChar('.') + QLatin1String(name); }

QString Key::memory() const {
    if (auto* text = std::get_if<QString*>(&var)) return **text;
    return QString::number(number());
}

int64_t Key::number() const {
    return std::visit(
        [](auto* v) -> int64_t {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(v)>, QString>) return 0;
            else return int64_t(*v);
        },
        var);
}

QString Key::read(const IniFileHelper& ini) const {
    const QString stored = ini.ReadIniKey(appenv::settingsFile(), QLatin1String(section), QLatin1String(name));
    return type == Type::Text ? cut(stored, length) : stored;
}

void Key::set(const QString& stored) const {
    std::visit(
        [&](auto* v) {
            using V = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) *v = cut(stored, length);
            else if constexpr (std::is_same_v<V, uint8_t>) *v = type == Type::Flag ? flag(stored) : inRange<uint8_t>(stored);
            else *v = inRange<V>(stored);
        },
        var);
}

void Key::reset() const { set(atLoad == AtLoad::Default ? QLatin1String(def) : QString()); }

std::span<const Key> keys() { return kKeys; }

const Key& key(const char* section, const char* name) {
    for (const Key& k : kKeys)
        if (qstrcmp(k.section, section) == 0 && qstrcmp(k.name, name) == 0) return k;
    throw std::logic_error(std::string("no settings key ") + section + "." + name);
}

}  // namespace settings

void LoadSetting(IniFileHelper& ini, const char* section, const char* name) {
    const settings::Key& k = settings::key(section, name);
    k.set(k.read(ini));
}

void LoadSettings(IniFileHelper& ini) {
    using settings::AtLoad;
    const QString file = appenv::settingsFile();
    // All keys are read first, then the defaults are given and written back.
    for (const settings::Key& k : settings::keys())
        if (k.atLoad != AtLoad::ByStartup) k.set(k.read(ini));

    QStringList notStored;
    QString why;
    for (const settings::Key& k : settings::keys()) {
        const bool give = k.atLoad == AtLoad::Fixed
                          || ((k.atLoad == AtLoad::Default || k.atLoad == AtLoad::WrittenBack) && settings::isEmptyOrZero(k));
        if (!give) continue;
        k.set(QLatin1String(k.def));
        if (k.atLoad != AtLoad::WrittenBack) continue;
        if (!ini.WriteIniKey(file, QLatin1String(k.section), QLatin1String(k.name), QLatin1String(k.def))) {
            notStored << k.id();
            why = ini.errorString();
        }
    }
    // Once, not once per key: a folder that refuses one write refuses them all.
    if (!notStored.isEmpty()) ui::MsgBox(NotStoredMessage(notStored, why), ui::OKOnly, ui::Exclamation);
}

bool WriteSetting(const settings::Key& key, const QString& value, QString* why) {
    const IniFileHelper ini;
    if (!ini.WriteIniKey(appenv::settingsFile(), QLatin1String(key.section), QLatin1String(key.name), value)) {
        if (why) *why = ini.errorString();
        return false;
    }
    key.set(value);
    return true;
}

bool StoreSetting(const char* section, const char* name, const QString& value) {
    const settings::Key& k = settings::key(section, name);
    QString why;
    if (WriteSetting(k, value, &why)) return true;
    ui::MsgBox(NotStoredMessage({k.id()}, why), ui::OKOnly, ui::Exclamation);
    return false;
}

QString NotStoredMessage(const QStringList& keyIds, const QString& why) {
    const QString file = QDir::toNativeSeparators(appenv::settingsFile());
    const QString head = keyIds.size() == 1 ? QStringLiteral("Setarea ") + keyIds.first() + QStringLiteral(" nu a fost salvata")
                                            : QStringLiteral("Setarile ") + keyIds.join(QStringLiteral(", "))
                                                  + QStringLiteral(" nu au fost salvate");
    return head + QStringLiteral(" in fisierul ") + file + QStringLiteral(": ") + why + QChar('.');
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

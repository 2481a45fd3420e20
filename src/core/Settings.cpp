/*
 * Holds the one table that describes every settings key, and turns file text into in-memory
 * variables and back. Key's methods parse a stored text into the key's variable: texts are cut to
 * their length, numbers are bounded by their type, and flags fold any non-zero number to a byte.
 * LoadSettings makes two passes over the table. The first reads every key except the ByStartup
 * ones. The second gives defaults and writes back only the WrittenBack ones, gathering any
 * failures into one message. WriteSetting changes the variable only after the file write
 * succeeded, and StoreSetting adds the clerk's message.
 */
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
    {.section = "Generale", .name = "CaleBD", .type = T::Text, .length = 1024, .var = &CaleBD,
     .atLoad = A::ByStartup},
    {.section = "Generale", .name = "pass", .type = T::Text, .length = 255, .var = &pass},
    {.section = "Ordonari", .name = "NrCerereAnexa3", .type = T::Text, .length = 12, .var = &NrCerereAnexa3,
     .optionsOrder = 1, .control = "cboNrCerereAnexa3"},
    {.section = "Fonturi", .name = "FontSize0", .type = T::Byte, .var = &FontSize[0],
     .def = "10", .atLoad = A::WrittenBack, .optionsOrder = 4, .control = "cmdFont(0)"},
    {.section = "Fonturi", .name = "FontName0", .type = T::Text, .length = 64, .var = &FontName[0],
     .def = "Times New Roman", .atLoad = A::WrittenBack, .optionsOrder = 5, .control = "cmdFont(0)"},
    {.section = "Fonturi", .name = "FontB0", .type = T::Flag, .var = &FontB[0],
     .optionsOrder = 6, .control = "cmdFont(0)"},
    {.section = "Fonturi", .name = "FontI0", .type = T::Flag, .var = &FontI[0],
     .optionsOrder = 7, .control = "cmdFont(0)"},
    {.section = "Fonturi", .name = "FontU0", .type = T::Flag, .var = &FontU[0],
     .optionsOrder = 8, .control = "cmdFont(0)"},
    // The main window always fills its request list at start.
    {.section = "Afisari", .name = "AfisCereri", .type = T::Flag, .var = &AfisCereri,
     .def = "1", .atLoad = A::Fixed, .optionsOrder = 9, .control = "chkAfisCereri"},
    {.section = "Fisiere", .name = "Anexa3", .type = T::Text, .length = 255, .var = &Anexa3,
     .def = "Centralizator.xls", .atLoad = A::WrittenBack, .optionsOrder = 10, .control = "txtAnexa3"},
    {.section = "Fisiere", .name = "Anexa4", .type = T::Text, .length = 255, .var = &Anexa4,
     .def = "Statistica.xls", .atLoad = A::WrittenBack, .optionsOrder = 11, .control = "txtAnexa4"},
    {.section = "Fisiere", .name = "StatPlata", .type = T::Text, .length = 255, .var = &StatPlata,
     .def = "StatPlata.xls", .atLoad = A::WrittenBack, .optionsOrder = 12, .control = "txtStatPlata"},
    {.section = "Generale", .name = "Anexa2ExportWord", .type = T::Flag, .var = &Anexa2ExportWord,
     .optionsOrder = 14, .control = "chkAnexa2ExportWord"},
    {.section = "Generale", .name = "StrSat", .type = T::Text, .length = 15, .var = &StrSat,
     .optionsOrder = 15, .control = "txtStrSat"},
    {.section = "Generale", .name = "AfisSerieStatPlata", .type = T::Flag, .var = &AfisSerieStatPlata,
     .optionsOrder = 13, .control = "chkSerieStatPlata"},
    {.section = "Generale", .name = "PermiteCerere", .type = T::Flag, .var = &PermiteCerere,
     .optionsOrder = 16, .control = "chkPermiteCerere"},
    {.section = "Generale", .name = "ReteaSetat", .type = T::Flag, .var = &ReteaSetat,
     .optionsOrder = 17, .control = "chkReteaSetat"},
    {.section = "StPlata", .name = "StPlTabelat", .type = T::Flag, .var = &StPlTabelat,
     .optionsOrder = 18, .control = "chkStPlTabelat"},
    {.section = "StPlata", .name = "HeightRowStPlata", .type = T::Byte, .var = &HeightRowStPlata,
     .def = "36", .atLoad = A::WrittenBack, .optionsOrder = 20, .control = "txtHeightRowStPlata"},
    {.section = "StPlata", .name = "StPlColNrC", .type = T::Flag, .var = &StPlColNrC,
     .optionsOrder = 19, .control = "chkStPlColNrC"},
    {.section = "Sanatate", .name = "SanatZecimale", .type = T::Flag, .var = &SanatZecimale,
     .optionsOrder = 23, .control = "chkSanatZecimale"},
    {.section = "Sanatate", .name = "SanatShowSuspend", .type = T::Flag, .var = &SanatShowSuspend,
     .optionsOrder = 24, .control = "chkSanatShowSuspend"},
    {.section = "Sanatate", .name = "SanatCateg", .type = T::Text, .length = 3, .var = &SanatCateg,
     .def = "TAS", .atLoad = A::WrittenBack, .optionsOrder = 21, .control = "cboSanatCateg"},
    {.section = "Sanatate", .name = "SanatShowAsigurati", .type = T::Flag, .var = &SanatShowAsigurati,
     .optionsOrder = 25, .control = "chkSanatShowAsigurati"},
    {.section = "Sanatate", .name = "Sanat18Ani", .type = T::Flag, .var = &Sanat18Ani,
     .optionsOrder = 26, .control = "chkSanat18Ani"},
    {.section = "Sanatate", .name = "SanatParinti", .type = T::Flag, .var = &SanatParinti,
     .optionsOrder = 27, .control = "chkSanatParinti"},
    {.section = "Sanatate", .name = "SanatAnexa3Sume", .type = T::Flag, .var = &SanatAnexa3Sume,
     .optionsOrder = 28, .control = "chkSanatAnexa3Sume"},
    {.section = "Sanatate", .name = "SanatReprLegal", .type = T::Byte, .var = &SanatReprLegal,
     .def = "1", .atLoad = A::WrittenBack, .optionsOrder = 22, .control = "cboSanatReprLegal"},
    {.section = "App", .name = "AppWord", .type = T::Byte, .var = &AppWord,
     .def = "1", .atLoad = A::WrittenBack, .optionsOrder = 31, .control = "cboAppWord"},
    {.section = "Setari", .name = "TotiLucratorii", .type = T::Flag, .var = &TotiLucratorii,
     .optionsOrder = 29, .control = "chkTotiLucratorii"},
    {.section = "Anexe", .name = "ShowRepusiAnexa14", .type = T::Flag, .var = &ShowRepusiAnexa14,
     .optionsOrder = 30, .control = "chkShowRepusiAnexa14"},
    // The working month's defaults stay in memory; the working-month dialog writes the keys.
    {.section = "Setari", .name = "LunaSetata", .type = T::Byte, .var = &LunaSetata,
     .def = "4", .atLoad = A::Default},
    {.section = "Setari", .name = "AnSetat", .type = T::Int16, .var = &AnSetat,
     .def = "2016", .atLoad = A::Default},
    {.section = "Generale", .name = "DataCerereTiparita", .type = T::Byte, .var = &DataCerereTiparita,
     .def = "1", .atLoad = A::WrittenBack, .optionsOrder = 33, .control = "cboDataCerere"},
    {.section = "Generale", .name = "NrCerereTiparita", .type = T::Flag, .var = &NrCerereTiparita,
     .optionsOrder = 34, .control = "chkNrCerere"},
    {.section = "Cereri", .name = "Cerere13Pag", .type = T::Flag, .var = &Cerere13Pag,
     .optionsOrder = 35, .control = "chkCerere13Pag"},
    {.section = "Cereri", .name = "Ancheta14Pag", .type = T::Flag, .var = &Ancheta14Pag,
     .optionsOrder = 36, .control = "chkAncheta14Pag"},
    {.section = "Generale", .name = "CuloareVenit", .type = T::Text, .length = 11, .var = &CuloareVenit,
     .optionsOrder = 2, .control = "cmdCuloareVenituri"},
    {.section = "Generale", .name = "CuloareCerere", .type = T::Int32, .var = &CuloareCerere,
     .optionsOrder = 3, .control = "cmdCuloareCerere"},
    {.section = "Generale", .name = "OpresteActualizareAutomata", .type = T::Flag, .var = &OpresteActualizareAutomata,
     .optionsOrder = 37, .control = "chk_update_off"},
    // Start-up reads it before LoadSettings, with the update switch; no default, so no update channel.
    {.section = "Generale", .name = "ServerActualizare", .type = T::Text, .length = 2048, .var = &ServerActualizare},
    {.section = "Anexa3", .name = "Afis1Luna", .type = T::Flag, .var = &Afis1Luna,
     .optionsOrder = 32, .control = "chkAfis1Luna"},
};

// The bounds come from the target integer type itself, so an int16_t key reading "40000" falls
// outside them. By set's rule that key gets 0 rather than a wrapped value.
template <class Int>
Int inRange(const QString& text) {
    return Int(ValInRange(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// Any number but 0 sets a flag ("-1", "255", "300"); one that does not fit the byte counts as 1.
uint8_t flag(const QString& text) {
    if (Val(text) == 0) return 0;
    // This point is reached only when the leading number is not 0. So a 0 from this call can only
    // mean the number missed 1..255, which the next line turns into 1. For example, "5" gives 5,
    // while "300" or "-1" gives 1.
    const int64_t n = ValInRange(text, 1, 255);
    return uint8_t(n != 0 ? n : 1);
}

// A value pasted or left in the file can be megabytes long; what it feeds (an address put
// into every row of the main list, a path, a font name) takes only so much.
QString cut(QString text, int length) {
    // A text already within its length is returned as it is. Otherwise the result keeps exactly
    // `length` characters, or one fewer when the last kept one would be a lone high surrogate.
    if (text.size() <= length) return text;
    // A character outside the BMP is not split in half.
    if (text.at(length - 1).isHighSurrogate()) --length;
    text.truncate(length);
    return text;
}

// Texts are tested through memory() and numbers by value, so a key holding "0" or an unparsable
// number counts as unset. LoadSettings' second pass uses this to decide which keys get their
// default.
bool isEmptyOrZero(const Key& k) {
    return k.type == Type::Text ? k.memory().isEmpty() : k.number() == 0;
}

}  // namespace

QString Key::id() const { return QLatin1String(section) + QChar('.') + QLatin1String(name); }

QString Key::memory() const {
    // For a text key, the string itself is returned; for any other key, it is the number in
    // decimal digits.
    if (auto* text = std::get_if<QString*>(&var)) return **text;
    return QString::number(number());
}

int64_t Key::number() const {
    return std::visit(
        [](auto* v) -> int64_t {
            // A text key has no number, so this yields 0 instead of trying to parse the string.
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(v)>, QString>) return 0;
            else return int64_t(*v);
        },
        var);
}

QString Key::read(const IniFileHelper& ini) const {
    const QString stored = ini.ReadIniKey(appenv::settingsFile(), QLatin1String(section), QLatin1String(name));
    // Only texts are cut here. Number keys pass the raw text on, so set() does the bounding.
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

// Only AtLoad::Default keys start from their default. Every other key, including a WrittenBack
// one, is set from an empty text, which leaves 0 or "".
void Key::reset() const { set(atLoad == AtLoad::Default ? QLatin1String(def) : QString()); }

std::span<const Key> keys() { return kKeys; }

const Key& key(const char* section, const char* name) {
    // This is a linear search comparing the C strings, so the first row with that section and name
    // wins.
    for (const Key& k : kKeys)
        if (qstrcmp(k.section, section) == 0 && qstrcmp(k.name, name) == 0) return k;
    throw std::logic_error(std::string("no settings key ") + section + "." + name);
}

}  // namespace settings

void LoadSetting(IniFileHelper& ini, const char* section, const char* name) {
    // No default is applied here, unlike LoadSettings' second pass. An empty or zero value stays
    // as the file gave it.
    const settings::Key& k = settings::key(section, name);
    k.set(k.read(ini));
}

void LoadSettings(IniFileHelper& ini) {
    using settings::AtLoad;
    const QString file = appenv::settingsFile();
    // All keys are read first, then the defaults are given and written back.
    for (const settings::Key& k : settings::keys())
        if (k.atLoad != AtLoad::ByStartup) k.set(k.read(ini));

    // Every failed write-back adds its id. Only the last failure's reason is kept, and it stands
    // for all of them in the message.
    QStringList notStored;
    QString why;
    for (const settings::Key& k : settings::keys()) {
        // For example, FontSize0 reading "0" becomes 10 and is written back. AfisCereri becomes 1
        // whatever the file holds and is not written. AnSetat reading empty becomes 2016 in memory
        // only.
        const bool give = k.atLoad == AtLoad::Fixed
                          || ((k.atLoad == AtLoad::Default || k.atLoad == AtLoad::WrittenBack) && settings::isEmptyOrZero(k));
        if (!give) continue;
        // The default goes through set() like any file text, so it is cut and parsed by the same
        // rules.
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
    // A fresh IniFileHelper is used, so the caller needs no helper of its own. Its errorString()
    // describes this write alone.
    const IniFileHelper ini;
    if (!ini.WriteIniKey(appenv::settingsFile(), QLatin1String(key.section), QLatin1String(key.name), value)) {
        if (why) *why = ini.errorString();
        return false;
    }
    // The variable takes the value only after the write succeeded. It goes through set(), so a
    // long text is cut and a number is bounded, just as on the next load.
    key.set(value);
    return true;
}

bool StoreSetting(const char* section, const char* name, const QString& value) {
    // An unknown section and name pair throws std::logic_error from key() before anything is
    // written.
    const settings::Key& k = settings::key(section, name);
    QString why;
    if (WriteSetting(k, value, &why)) return true;
    // This is the single-key form of the message LoadSettings shows for many keys.
    ui::MsgBox(NotStoredMessage({k.id()}, why), ui::OKOnly, ui::Exclamation);
    return false;
}

QString NotStoredMessage(const QStringList& keyIds, const QString& why) {
    const QString file = QDir::toNativeSeparators(appenv::settingsFile());
    // For example, {"Fonturi.FontSize0", "Fisiere.Anexa3"} gives "Setarile Fonturi.FontSize0,
    // Fisiere.Anexa3 nu au fost salvate in fisierul <path>: <why>." The path uses the platform's
    // native separators.
    const QString head = keyIds.size() == 1 ? QStringLiteral("Setarea ") + keyIds.first() + QStringLiteral(" nu a fost salvata")
                                            : QStringLiteral("Setarile ") + keyIds.join(QStringLiteral(", "))
                                                  + QStringLiteral(" nu au fost salvate");
    return head + QStringLiteral(" in fisierul ") + file + QStringLiteral(": ") + why + QChar('.');
}

void InitNumeLuni() {
    // The list has thirteen entries; the empty last one is the slot 12 that the header names.
    NumeLuni = {QStringLiteral("Ianuarie"), QStringLiteral("Februarie"), QStringLiteral("Martie"),
                QStringLiteral("Aprilie"),  QStringLiteral("Mai"),       QStringLiteral("Iunie"),
                QStringLiteral("Iulie"),    QStringLiteral("August"),    QStringLiteral("Septembrie"),
                QStringLiteral("Octombrie"), QStringLiteral("Noiembrie"), QStringLiteral("Decembrie"),
                QString()};
}

void InitNumeLuniMici() {
    // The leading comma makes the first split element empty. That shifts the months so each one's
    // index equals its number.
    NumeLuniMici = QStringLiteral(",ianuarie,februarie,martie,aprilie,mai,iunie,iulie,august,septembrie,"
                                  "octombrie,noiembrie,decembrie")
                       .split(QLatin1Char(','));
}

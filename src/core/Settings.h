#pragma once
// The settings file (setari248.ini in the program folder) and the in-memory settings: one
// table describes every key, and loading, writing, the options window and the tests read it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <variant>

class IniFileHelper;

namespace settings {

// How a key's text is read into its variable. A flag is a byte that counts as set when not 0.
enum class Type : uint8_t { Text, Flag, Byte, Int16, Int32 };

// What loading does with the key's default.
enum class AtLoad : uint8_t {
    Read,        // no default: the variable takes what the file holds
    Default,     // the default when the key reads as 0 or empty, in memory only
    WrittenBack, // the same, and the default is written to the file at once
    Fixed,       // the default whatever the file holds
    ByStartup,   // start-up reads it before LoadSettings runs
};

// A row of the table: written with the fields' names, those left out taking the defaults here.
struct Key {
    const char* section;
    const char* name;
    Type type;
    // A text's declared length: what the file holds beyond it is cut when read, and the options
    // window's box takes no more. 0 for a number, which its type bounds.
    int length = 0;
    std::variant<QString*, uint8_t*, int16_t*, int32_t*> var;
    const char* def = nullptr;     // nullptr when none
    AtLoad atLoad = AtLoad::Read;
    int optionsOrder = 0;          // place among the options window's writes, from 1; 0 when it writes none
    const char* control = nullptr; // objectName of the options window's control; nullptr when none

    QString id() const;  // "Section.Name"
    // The variable as text (numbers in decimal digits).
    QString memory() const;
    // A number key's variable; 0 for a text.
    int64_t number() const;
    // The key's text in the settings file, a text cut to its declared length; "" when absent.
    QString read(const IniFileHelper& ini) const;
    // Sets the variable from a stored text: a text is cut to its declared length; a number is
    // the one the text begins with, 0 when it does not fit; a flag is set (1 unless it fits a
    // byte) whenever that number is not 0.
    void set(const QString& stored) const;
    // The variable before the file is read: 0 or empty, or the default of a key whose
    // default lives in memory only.
    void reset() const;
};

// Every key, in the order in which LoadSettings reads them.
std::span<const Key> keys();
// The key of that section and name; throws std::logic_error when the table has none.
const Key& key(const char* section, const char* name);

}  // namespace settings

// Reads every setting into its variable; the keys that have a default get it written back
// when they read as 0 or empty; one message tells which of those writes failed.
void LoadSettings(IniFileHelper& ini);
// Reads one key into its variable, as LoadSettings does (start-up reads some keys earlier).
void LoadSetting(IniFileHelper& ini, const char* section, const char* name);

// Writes the key into the settings file; once it reads back as written, the variable takes
// the same text. Otherwise the variable stays as it was, `why` tells the reason.
bool WriteSetting(const settings::Key& key, const QString& value, QString* why = nullptr);
// WriteSetting, telling the clerk which key was not stored, in which file and why.
bool StoreSetting(const char* section, const char* name, const QString& value);
// The clerk's message for keys whose values were not stored.
QString NotStoredMessage(const QStringList& keyIds, const QString& why);

// NumeLuni: "Ianuarie".."Decembrie" at 0..11, slot 12 empty.
void InitNumeLuni();
// NumeLuniMici: "" at 0, "ianuarie".."decembrie" at 1..12.
void InitNumeLuniMici();

#pragma once
// The settings file (setari248.ini in the program folder) and the in-memory settings.
#include <QString>

class IniFileHelper;

// Reads every setting into its variable; the keys that have a default get it written back
// when they read as 0 or empty.
void LoadSettings(IniFileHelper& ini);
// Writes one key of the settings file; the caller updates the variable itself.
void WriteSetting(const QString& section, const QString& key, const QString& value);

// NumeLuni: "Ianuarie".."Decembrie" at 0..11, slot 12 empty.
void InitNumeLuni();
// NumeLuniMici: "" at 0, "ianuarie".."decembrie" at 1..12.
void InitNumeLuniMici();

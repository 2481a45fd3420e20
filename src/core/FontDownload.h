#pragma once
// The "Monotype Corsiva" font of the printed forms: whether a font is installed, and its
// download from the update channel with its installation for the user.

#include <QString>

// True when a font of that family (any letter case) is installed.
bool IsFontInstalled(const QString& fontName);

// Fetches MTCORSVA.TTF from the update server, when one is set, into the program's Acte folder,
// with its signature MTCORSVA.TTF.sig beside it, when no font that checks is there yet, then
// installs it for the user. Only a font whose signature checks against the key that ships with
// the program is kept or installed.
void DownloadFont();

#pragma once
// The "Monotype Corsiva" font of the printed forms: whether a font is installed, and its
// download from the update channel with its installation for the user.

#include <QString>

// True when a font of that family (any letter case) is installed.
bool IsFontInstalled(const QString& fontName);

// Fetches MTCORSVA.TTF into the program's Acte folder when it is not there yet, then installs
// it for the user. Only a real font is kept or installed, never an error page.
void DownloadFont();

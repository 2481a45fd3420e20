#pragma once
// Where a report's filled copy goes and under which name.

#include <QString>

namespace reports {

// The user's Documents folder (the older program's special folder 10).
QString FolderIesire();

// A name part with every character that could change the path replaced by "_": "/", "\",
// ":", control characters and the characters Windows refuses, and ".." (a step up).
QString ParteNumeSigura(const QString& text);

// Localitate, ["_" kindergarten], "_" template file name; each part made safe.
QString NumeIesire(const QString& localitate, const QString& gradinita, const QString& sablon);
QString NumeIesire(const QString& localitate, const QString& sablon);

}  // namespace reports

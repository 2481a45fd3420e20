#pragma once
// "Still open": LibreOffice keeps a lock file ".~lock.<name>#" beside a document it has open,
// one line "<office user name>,<login>,<host>,<date>,<profile URL>;". An office that ends
// abnormally leaves it behind, and then nothing holds the document.
#include <QString>

namespace lockfile {

// The name with which our own headless office's profile folder begins; that office opens its
// documents without lock files, so it never holds one.
inline constexpr char kOwnOfficeProfilePrefix[] = "zv_office_";

// The lock file's path for `path`.
QString lockPath(const QString& path);

// True while an office may hold `path` open: its lock file names another computer or another
// login, or an office of this login runs (our own headless office takes no locks and does not
// count). A lock file of this computer and login with no such office running is stale: it is
// removed, and the document counts as closed. A lock file that cannot be read counts as held.
bool isHeld(const QString& path);

}  // namespace lockfile

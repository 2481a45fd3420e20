#pragma once
// "Still open": LibreOffice keeps a lock file ".~lock.<name>#" beside a document it has open,
// one line "<office user name>,<login>,<host>,<date>,<profile URL>;", and keeps the document
// itself open. An office that ends abnormally leaves the lock file behind, and then nothing
// holds the document.
#include <QString>

#include <sys/types.h>

namespace lockfile {

// The lock file's path for `path`.
QString lockPath(const QString& path);

// True while an office may hold `path` open: its lock file names another computer or another
// login, or a LibreOffice of this login has the document open (our own headless office, which
// takes no locks, does not count). A lock file of this computer and login that no such office
// has open is stale: it is removed, and the document counts as closed. A lock that cannot be
// read (anything but a regular file, or a file without a lock line: empty, garbage) counts as
// held and is left as it is; it is never opened unless it is a regular file. `holder`, when
// given, receives what the message adds after its own text: " (deschis de <login> pe <host> la
// <date>)" from a lock that names another computer or login, a line naming the lock file that
// cannot be read, else the empty text.
bool isHeld(const QString& path, QString* holder = nullptr);

// Our own headless office process (0 when none runs).
void setOwnOffice(pid_t pid);

}  // namespace lockfile

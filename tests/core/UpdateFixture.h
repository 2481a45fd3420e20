#pragma once
// What the tests of the update channel share: its folder on the server, the limits they set,
// the kinds of signature they serve.
#include "core/Update.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

inline const QString kChannel = QStringLiteral("/update-morvik/Tichete248/");

// The limits of the tests: a program cap a test can reach.
inline update::DownloadLimits testLimits() {
    update::DownloadLimits l;
    l.fileCap = 64 * 1024;
    return l;
}
// The same with a deadline short enough for a test for the kind of request that trickles, and
// for it alone: every other request keeps its own, however loaded the machine.
inline update::DownloadLimits trickleLimits(update::Download kind) {
    update::DownloadLimits l = testLimits();
    (kind == update::Download::Program ? l.programDeadlineMs : l.shortDeadlineMs) = 300;
    return l;
}
// A trickled body runs for seconds, far past the deadline of its test.
inline constexpr int kTrickleMs = 20;

// OlderRelease: a program signed as another version, offered under the server's version text;
// for the font, a release's signature over the font. ProgramOnly: a signature over the bytes
// alone, with no text of its kind.
enum class Sig { Good, OtherData, OtherKey, Missing, NoKeyShipped, OlderRelease, ProgramOnly };
Q_DECLARE_METATYPE(Sig)

// The requests a server is to have logged, `asked`. A request that trickles is given up at its
// deadline, which counts from its start: on a loaded machine that may pass before the server has
// read it, and it is then missing from the log.
inline QStringList expectedRequests(const QStringList& logged, const QStringList& asked, bool lastTrickles) {
    if (lastTrickles && !asked.isEmpty() && logged == asked.mid(0, asked.size() - 1)) return logged;
    return asked;
}

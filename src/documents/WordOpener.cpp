/*
 * Picks and starts the word processor for a written document through two replaceable slots: one
 * locates a program by name, the other starts a located program and waits a bounded time for its
 * outcome. `choose` turns the AppWord setting into an ordered list of candidates, keeps only those
 * the finder locates, and gives each one its argument list. `start` then tries that list in order
 * and stops at the first success. The test double overrides both slots at once and hands back one
 * Restore that puts both back.
 */
#include "documents/WordOpener.h"

#include "documents/Seams.h"
#include "platform/Error.h"
#include "platform/Launch.h"
#include "ui/Ui.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Finder = std::function<QString(const QString& program)>;
using Starter = std::function<launch::Outcome(const WordOpener::Launch&)>;

const QString kXdgOpen = QStringLiteral("xdg-open");

seam::Slot<Finder>& finder() {
    // The default search is QStandardPaths::findExecutable, which returns an empty string for a
    // program it cannot find; `choose` reads that empty string as "not installed".
    static seam::Slot<Finder> slot{[](const QString& program) { return QStandardPaths::findExecutable(program); }};
    return slot;
}

seam::Slot<Starter>& starter() {
    // xdg-open ends once it has handed the file on (or runs the program itself, when the
    // desktop is none it knows); an office that cannot show its window ends within moments.
    static seam::Slot<Starter> slot{[](const WordOpener::Launch& l) {
        // Only the file name is compared, because a launch carries the located full path. For
        // example, "/usr/bin/xdg-open" gives "xdg-open" and the 10-second wait, while any other
        // program gets 4 seconds.
        const bool handsOn = QFileInfo(l.program).fileName() == kXdgOpen;
        return launch::start(l.program, l.arguments, handsOn ? 10s : 4s);
    }};
    return slot;
}

struct Candidate {
    QString program;
    QString what;  // as the clerk knows it
};

const Candidate kDesktop{kXdgOpen, QStringLiteral("Programul implicit pentru RTF")};
const Candidate kWriter{QStringLiteral("soffice"), QStringLiteral("LibreOffice Writer")};
const Candidate kWps{QStringLiteral("wps"), QStringLiteral("WPS Office (Kingsoft Writer)")};

// The launch uses the path the finder returned, not the bare candidate name, so the program that
// was found is the one that runs.
WordOpener::Launch launchOf(const Candidate& c, const QString& located, const QString& path) {
    // Writer takes the document as a file URL, so no character of the path is read as an option.
    if (c.program == kWriter.program)
        return {located, {QStringLiteral("--writer"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}};
    // Every candidate other than soffice gets the document path as its only argument.
    return {located, {path}};
}

}  // namespace

QList<WordOpener::Launch> WordOpener::choose(const QString& path, int appWord) {
    QList<Candidate> candidates;
    switch (appWord) {
    case 1:
    case 3: candidates = {kDesktop, kWriter}; break;
    case 2: candidates = {kWriter}; break;
    case 4:
    case 5: candidates = {kWps}; break;
    // An unknown AppWord returns an empty list without throwing, and `start` on that empty list
    // collects no reasons and returns quietly.
    default: return {};
    }
    QList<Launch> launches;
    QStringList missing;
    for (const Candidate& c : candidates) {
        const QString located = (*finder())(c.program);
        if (located.isEmpty())
            missing << QStringLiteral("%1 nu este instalat (programul %2 nu a fost gasit)").arg(c.what, c.program);
        else
            launches << launchOf(c, located, path);
    }
    // Programs that are missing are dropped silently as long as one candidate was found. Only when
    // none is found are all the reasons thrown, joined by "; ". For AppWord 1 with nothing
    // installed, that gives two "nu este instalat" parts.
    if (launches.isEmpty())
        throw AppError(kErrCannotStart, missing.join(QStringLiteral("; ")), QStringLiteral("OpenRtf"));
    return launches;
}

void WordOpener::start(const QList<Launch>& launches) {
    ui::WaitCursor busy;  // a program may take seconds to start or to fail
    QStringList reasons;
    for (const Launch& l : launches) {
        const launch::Outcome o = (*starter())(l);
        // The first success ends the loop, so a later candidate starts only after the earlier ones
        // failed. For AppWord 1, soffice runs only when xdg-open failed.
        if (o.ok) return;
        reasons << o.reason;
    }
    // The list can be empty only when `choose` returned nothing, so in that case no error is
    // thrown.
    if (!reasons.isEmpty())
        throw AppError(kErrCannotStart, reasons.join(QLatin1Char('\n')), QStringLiteral("OpenRtf"));
}

seam::Restore documents::testing::useWordOpenerDouble(QList<WordOpener::Launch>* launched, const QStringList& installed,
                                                      const QHash<QString, QString>& failing) {
    auto f = finder().override([installed](const QString& program) {
        // The double reports "/usr/bin/" plus the name, so launches carry a path. The starter
        // double's fileName() then reduces that path back to the name used as the key of
        // `failing`.
        return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
    });
    auto s = starter().override([launched, failing](const WordOpener::Launch& l) {
        if (launched) launched->append(l);
        const QString name = QFileInfo(l.program).fileName();
        if (failing.contains(name)) return launch::Outcome{false, failing.value(name)};
        return launch::Outcome{true, {}};
    });
    // Restoring resets the starter before the finder, the reverse of the order in which they were
    // overridden.
    return seam::Restore([f = std::make_shared<seam::Restore>(std::move(f)),
                          s = std::make_shared<seam::Restore>(std::move(s))]() mutable {
        s->reset();
        f->reset();
    });
}

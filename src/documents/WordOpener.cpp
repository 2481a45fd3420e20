#include "documents/WordOpener.h"

#include "platform/Error.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {

using Finder = std::function<QString(const QString& program)>;
using Starter = std::function<bool(const WordOpener::Launch&)>;

seam::Slot<Finder>& finder() {
    static seam::Slot<Finder> slot{[](const QString& program) { return QStandardPaths::findExecutable(program); }};
    return slot;
}

seam::Slot<Starter>& starter() {
    static seam::Slot<Starter> slot{
        [](const WordOpener::Launch& l) { return QProcess::startDetached(l.program, l.arguments); }};
    return slot;
}

QString located(const QString& program, const QString& what) {
    const QString path = (*finder())(program);
    if (path.isEmpty())
        throw AppError(WordOpener::kErrCannotStart,
                       QStringLiteral("%1 nu este instalat (programul %2 nu a fost gasit)").arg(what, program),
                       QStringLiteral("OpenRtf"));
    return path;
}

}  // namespace

WordOpener::Launch WordOpener::choose(const QString& path, int appWord) {
    switch (appWord) {
    case 1:
    case 3:
        return {located(QStringLiteral("xdg-open"), QStringLiteral("Programul implicit pentru RTF")), {path}};
    case 2:
        // Writer takes the document as a file URL, so no character of the path is read as an option.
        return {located(QStringLiteral("soffice"), QStringLiteral("LibreOffice Writer")),
                {QStringLiteral("--writer"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}};
    case 4:
    case 5:
        return {located(QStringLiteral("wps"), QStringLiteral("WPS Office (Kingsoft Writer)")), {path}};
    default:
        return {};
    }
}

void WordOpener::start(const Launch& launch) {
    if (!(*starter())(launch))
        throw AppError(kErrCannotStart, QStringLiteral("Programul %1 nu a putut fi pornit").arg(launch.program),
                       QStringLiteral("OpenRtf"));
}

seam::Restore WordOpener::useDouble(QList<Launch>* launched, const QStringList& installed, bool startFails) {
    auto f = finder().override([installed](const QString& program) {
        return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
    });
    auto s = starter().override([launched, startFails](const Launch& l) {
        if (startFails) return false;
        if (launched) launched->append(l);
        return true;
    });
    return seam::Restore([f = std::make_shared<seam::Restore>(std::move(f)),
                          s = std::make_shared<seam::Restore>(std::move(s))]() mutable {
        s->reset();
        f->reset();
    });
}

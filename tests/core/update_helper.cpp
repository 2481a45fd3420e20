// The program's start-up without its main window, for the self-update's hand-over across real
// processes: copied into a temporary program folder under the program's name, it runs the
// program's own start-up and writes to trace.txt what each process did. Messages are written
// to the trace instead of waiting for a click; the update window runs as in the program.
// Permission bits bind it as they bind the files' owner, root included.
// With a file "late" in the folder, the new program takes the old one's place only after the
// limit, while the old one's box is open: the new program waits for "box" before its start-up,
// and the old one's box, which writes "box", stays open until the new program has ended.
#include "core/Startup.h"
#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/Guard.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include "../fixtures/PermissionBits.h"

#include <QDialog>
#include <QFile>
#include <QThread>

#include <cstdlib>
#include <functional>

namespace {
void trace(const QString& line) {
    QFile f(appenv::inProgramFolder(QStringLiteral("trace.txt")));
    if (f.open(QIODevice::Append)) f.write(line.toUtf8() + '\n');
}

QByteArray traced() {
    QFile f(appenv::inProgramFolder(QStringLiteral("trace.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for `done`, looking again and again; two minutes at most.
void waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 12000 && !done(); ++i) QThread::msleep(10);
}

QString messages() {
    const QStringList shown = ui::testing::shownTexts();
    return shown.isEmpty() ? QString() : QStringLiteral(" messages: ") + shown.join(QStringLiteral(" | "));
}
}  // namespace

int main(int argc, char** argv) {
    const PermissionBitsBindRoot asOwner;
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tichete248"));
    const QStringList args = app.arguments().mid(1);
    const QString who = update::RunningName() + QChar(' ') + args.join(QChar(' '));

    const auto answers = ui::testing::install();
    ui::testing::onModal(QStringLiteral("frmUpdate"), [](QDialog* d) { return d->exec(); });
    const auto ending = appenv::testing::onEnd([&](int code) {
        trace(who + QStringLiteral(" ended ") + QString::number(code) + messages());
        std::exit(code);
    });
    if (QFile::exists(appenv::inProgramFolder(QStringLiteral("late")))) {
        const QString box = appenv::inProgramFolder(QStringLiteral("box"));
        ui::testing::whileShown([box](const ui::testing::Shown&) {
            QFile(box).open(QIODevice::WriteOnly);
            waitFor([] { return traced().contains("new --clone@Tichete248 ended"); });
        });
        if (update::RunningName() == QLatin1String("new")) waitFor([box] { return QFile::exists(box); });
    }
    Main(args, [&] { trace(who + QStringLiteral(" main window") + messages()); });
    return 0;
}

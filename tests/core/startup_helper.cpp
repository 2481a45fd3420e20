// The other workstation of the start-up's test of two starts at once: the program's start-up on
// a program folder of its own (the first argument), whose settings name the database folder of
// the test. It stops once on its first copy, at the point the second argument names ("starting":
// the copy made under its own name and locked, nothing written yet; "written": written in full,
// not yet given its name), says "paused" and goes on when a line comes on its standard input.
// It ends saying "main window" or "ended <code>", with the messages it would have shown.
#include "core/Seams.h"
#include "core/Startup.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/Guard.h"
#include "ui/Seams.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
void say(const QString& line) {
    const QStringList shown = ui::testing::shownTexts();
    const QString text = shown.isEmpty() ? line : line + QStringLiteral(" messages: ") + shown.join(QStringLiteral(" | "));
    std::fputs(qPrintable(text + QChar('\n')), stdout);
    std::fflush(stdout);
}

void waitToGoOn() {
    say(QStringLiteral("paused"));
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) std::exit(3);
}
}  // namespace

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    const auto folder = appenv::testing::useProgramFolder(args.at(1));
    const auto answers = ui::testing::install();
    const auto ending = appenv::testing::onEnd([](int code) {
        say(QStringLiteral("ended ") + QString::number(code));
        std::exit(code);
    });
    const bool written = args.at(2) == QLatin1String("written");
    const auto starting = core::testing::onFirstCopyStarting([written] {
        if (!written) waitToGoOn();
    });
    const auto copied = core::testing::onFirstCopyWritten([written](const QString&) {
        if (written) waitToGoOn();
    });
    Main({}, [] { say(QStringLiteral("main window")); });
    return 0;
}

#pragma once
// Where the program lives, what time it is, and how it ends: one place each, so tests can
// point the program at a temporary folder, fix the clock, and see an ending.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace appenv {

// The program folder (holds the executable, the settings file, the list files, version.txt).
QString programFolder();
// A path relative to the program folder, joined with "/".
QString inProgramFolder(const QString& relative);
// The settings file: the program folder followed by "/setari248.ini".
QString settingsFile();

// Today and now, from one clock a test can set.
QDate today();
QDateTime now();

// Ends the program at once, no window asked. Tests make it throw ProgramEnded instead.
[[noreturn]] void endProgram(int code = 0);
// Ends the process at once, with `code`, skipping the exit handlers and the destructors of
// static objects: for an end that must not wait for a thread that a library's exit handler joins.
// The program's locks are let go of first, as at any end.
[[noreturn]] void endAtOnce(int code);
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

// False when another process holds the single-instance lock (another instance runs); true
// when the lock is now ours or could not be taken for any other reason. `lockFile` empty: the
// program folder's lock in the user's runtime folder. Anything there but a regular file (a
// named pipe, a folder, a link) is never opened: the lock is not taken, and `refused` receives
// the clerk's message naming it.
bool acquireSingleInstance(const QString& lockFile = QString(), QString* refused = nullptr);
// The set-up every process of the program makes before anything else: writing into a pipe or
// socket whose reader has gone (an office that has ended) fails with EPIPE, and writing past
// the file-size limit fails with EFBIG, instead of ending the process. The application object
// below makes it; a main without one calls it first.
void setUpProcess();

namespace detail {
struct ProcessSetUp {
    ProcessSetUp() { setUpProcess(); }
};
}  // namespace detail

// The Qt application object that the program, its tools and the tests build
// (QCoreApplication, QApplication; ui::Application for the program's windows), made after
// the process set-up, so no Qt start-up runs before it.
template <class QtApplication>
class Application : private detail::ProcessSetUp, public QtApplication {
public:
    Application(int& argc, char** argv) : QtApplication(argc, argv) {}
};

// Lets go of the program's single-instance lock, so that a program it starts just before it
// ends (the self-update's hand-over) is not taken for a second instance.
void releaseSingleInstance();
// True while this process holds the program's single-instance lock: a program that started
// without it (a folder in its place) has nothing that keeps another one off its folder.
bool holdsSingleInstance();

// How a program started to take this one's place went on.
enum class TakeOver { Done, Ended, Late };
// Waits, up to `deadlineMs`, until the process `pid` holds the program's single-instance lock,
// which the program takes first thing: Done; Ended when the process ended before, Late when
// neither happened in time.
TakeOver awaitTakeOver(qint64 pid, int deadlineMs);

}  // namespace appenv

#pragma once
// Starting a desktop program for the clerk (the default program for a file, LibreOffice Writer
// or Calc) and learning whether it failed. A program that hands the file on exits at once with
// its status; an office that cannot show its window exits early with an error; one that keeps
// running has opened the file. Programs start with an argument list, never through a shell,
// in a session of their own, so they outlive this program.
#include <QString>
#include <QStringList>
#include <chrono>
#include <sys/types.h>

namespace launch {

struct Outcome {
    bool ok = false;
    QString reason;  // why it failed: its output, or its exit status
};

// Starts `program` (a path) with `arguments` and waits up to `wait` for it to end. An exit with
// status 0, or still running when the wait is over, is success; a program that cannot be
// executed, an exit with another status or an end by a signal is failure. The program's output
// (error and standard output) goes to a file of its own, read for the reason. The windows
// repaint meanwhile; the busy pointer is the caller's to show.
Outcome start(const QString& program, const QStringList& arguments, std::chrono::milliseconds wait);

// Starts `program` with `arguments` in `folder`, in a session of its own, its input and output
// on /dev/null, and does not wait for it: it may outlive this program. True, with its process
// id in `pid`, once it runs; false, with the reason in `why`, when it cannot be executed.
bool startDetached(const QString& program, const QStringList& arguments, const QString& folder, QString* why = nullptr,
                   qint64* pid = nullptr);

// In a forked child: closes every inherited descriptor but `errorPipe` (and 0 to 2), gives
// every signal its default action back and blocks none, executes argv, and on failure writes
// errno to `errorPipe` and exits with 127. Safe after fork. Every program this one starts goes
// through it.
[[noreturn]] void execChild(char* const* argv, int errorPipe);
// In the parent, once its copy of the pipe's write end is closed: the errno that the child
// reported when it could not execute (the child is then reaped), or 0 when it executed. The
// read end is closed either way.
int execError(pid_t child, int errorPipe);

}  // namespace launch

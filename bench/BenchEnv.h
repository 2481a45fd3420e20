#pragma once
// What the benchmarks share: the generated database (made once per process), a program
// folder holding a copy of it, and the program started on that folder as main() starts it.
#include "fixtures/TestEnv.h"

#include <QString>
#include <functional>
#include <memory>

class frmMain;

namespace benchenv {

// Sets the offscreen platform, creates the application, runs the benchmarks named on the
// command line, then the clean-ups registered with atEnd while the application still exists.
int runBenchmarks(int argc, char** argv);
void atEnd(std::function<void()> cleanup);

// The generated database; the first call makes it (a few seconds).
const QString& generatedDatabase();

// A temporary program folder (list files, version.txt, settings) with a copy of the generated
// database as Zarvel.mdb; message boxes are answered OK and recorded, an ending throws.
std::unique_ptr<TestEnv> officeFolder();

// The start-up sequence on the current program folder, showing the main window as main() does
// and processing the events that follow. Throws when the program would end instead.
frmMain* startProgram();
// Deletes the window and puts the shared state back as it was before start-up.
void stopProgram(frmMain*& w);

// The message boxes shown since the last call, one per line; empty when none.
QString takeMessages();

// startProgram with the main window's one-shot font check stopped: its message would show mid-run.
frmMain* startQuietly();

// One `T` per process, made on first use and deleted after the last benchmark, while the
// application still exists; T's destructor stops what it started.
template <class T>
T& once() {
    static T* made = [] {
        auto* t = new T;
        takeMessages();
        atEnd([t] { delete t; });
        return t;
    }();
    return *made;
}

}  // namespace benchenv

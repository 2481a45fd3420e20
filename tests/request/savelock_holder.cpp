// The other workstation of the save lock's test: takes the network save lock on the file named
// by its argument, says "held" (or "busy" when it cannot) and keeps it until it is killed.
#include "platform/AppEnv.h"
#include "platform/SaveLock.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    appenv::setUpProcess();
    if (argc != 2) return 2;
    SaveLock lock(QString::fromLocal8Bit(argv[1]));
    std::puts(lock.held() ? "held" : "busy");
    std::fflush(stdout);
    if (!lock.held()) return 1;
    for (;;) pause();
}

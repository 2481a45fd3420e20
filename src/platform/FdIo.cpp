#include "platform/FdIo.h"

#include <cerrno>
#include <unistd.h>

namespace fdio {

namespace {

// Runs `step` on what is left from `done` until `size` bytes have passed, it returns 0 or it
// fails; one that a signal interrupted runs again.
template <class Step>
qsizetype untilDone(qsizetype size, Step step) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

}  // namespace

qsizetype readFull(int fd, char* data, qsizetype size) {
    return untilDone(size, [&](qsizetype done) { return ::read(fd, data + done, size_t(size - done)); });
}

qsizetype writeFull(int fd, const char* data, qsizetype size) {
    return untilDone(size, [&](qsizetype done) { return ::write(fd, data + done, size_t(size - done)); });
}

}  // namespace fdio

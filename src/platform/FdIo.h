#pragma once
// Reading and writing a whole buffer through a file descriptor: a call a signal interrupts is
// repeated, a short one goes on from where it stopped.
#include <QtGlobal>

namespace fdio {

// Reads up to `size` bytes into `data`, stopping early at the end of the file or an error;
// returns how many were read.
qsizetype readFull(int fd, char* data, qsizetype size);
// Writes the `size` bytes of `data`, stopping early at an error; returns how many were written.
qsizetype writeFull(int fd, const char* data, qsizetype size);

}  // namespace fdio

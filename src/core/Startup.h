#pragma once
#include "platform/Seam.h"

#include <QString>
#include <QStringList>
#include <functional>

// Runs the start-up sequence, from the single-instance test to showing the main window
// (`showMainWindow`). Every step that ends the program calls appenv::endProgram.
void Main(const QStringList& args, const std::function<void()>& showMainWindow);

namespace startup {
// Called when the first-run copy is written in full under its temporary name (`part`), just
// before it is given its own name; another workstation may make that copy meanwhile.
extern seam::Slot<std::function<void(const QString& part)>> FirstCopyWritten;
}  // namespace startup

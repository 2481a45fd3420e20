#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Runs the start-up sequence, from the single-instance test to showing the main window
// (`showMainWindow`). Every step that ends the program calls appenv::endProgram.
void Main(const QStringList& args, const std::function<void()>& showMainWindow);

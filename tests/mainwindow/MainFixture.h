#pragma once
// The main window under test, on the small office of MainOffice.h.
#include "MainOffice.h"

#include "mainwindow/Seams.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"

#include <memory>

namespace fixture {

// The font check a moment after the main window's load finds the font installed, for the whole
// run, unless a test replaces it: its one-shot timer fires in whatever test a slow machine has
// reached by then, and that test would take the check's message and download for its own.
inline const seam::Restore fontInstalled = mainwindow::testing::useFontCheck([](const QString&) { return true; });

// The main window loaded and shown, what its load showed cleared.
inline std::unique_ptr<frmMain> shownWindow() {
    auto w = std::make_unique<frmMain>();
    w->show();
    ui::testing::clearShown();
    return w;
}

}  // namespace fixture

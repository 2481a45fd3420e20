/*
 * Asks the user for a folder through a replaceable hook. When a browser function has been
 * installed through core::testing::useFolderBrowser, it answers instead of the dialog. The
 * override call returns a seam::Restore to its caller.
 */
#include "core/BrowseForFolder.h"
#include "core/Seams.h"

#include <QFileDialog>

namespace {
using Browser = std::function<QString(QWidget*, const QString&, const QString&)>;
// A function-local static, so the slot exists on first use.
seam::Slot<Browser>& browserHook() {
    static seam::Slot<Browser> h;
    return h;
}
}  // namespace

// Returns the chosen folder.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder) {
    if (*browserHook()) return (*browserHook())(owner, title, initialFolder);
    return QFileDialog::getExistingDirectory(owner, title, initialFolder, QFileDialog::ShowDirsOnly);
}

seam::Restore core::testing::useFolderBrowser(Browser browser) { return browserHook().override(std::move(browser)); }

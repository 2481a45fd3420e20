#include "core/BrowseForFolder.h"

#include <QFileDialog>

namespace {
std::function<QString(QWidget*, const QString&, const QString&)>& browserHook() {
    static std::function<QString(QWidget*, const QString&, const QString&)> h;
    return h;
}
}  // namespace

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder) {
    if (browserHook()) return browserHook()(owner, title, initialFolder);
    return QFileDialog::getExistingDirectory(owner, title, initialFolder, QFileDialog::ShowDirsOnly);
}

void setFolderBrowser(std::function<QString(QWidget*, const QString&, const QString&)> browser) {
    browserHook() = std::move(browser);
}

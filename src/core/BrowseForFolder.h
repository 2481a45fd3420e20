#pragma once
#include <QString>
#include <functional>

#include "platform/Seam.h"

class QWidget;

// Shows the folder browser and returns the chosen folder, or "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder);

// Tests answer the browser without showing it, until the returned object goes.
[[nodiscard]] seam::Restore useFolderBrowser(std::function<QString(QWidget*, const QString&, const QString&)> browser);

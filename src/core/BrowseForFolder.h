#pragma once
#include <QString>
#include <functional>


class QWidget;

// Shows the folder browser and returns the chosen folder, or "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder);

#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The program's name and version, and a button that starts the system's information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void Form_Load();
    // Starts the first system-information program found on the PATH; none: a message.
    void StartSysInfo();

    // "major.minor.revision" from the first line of version.txt in the program folder;
    // missing parts are 0. A file there that cannot be read gives the clerk's message in `refused`.
    static QString VersionNumbers(QString* refused = nullptr);

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

/*
 * Declares the password dialog: masked boxes for the old, new and retyped password, plus OK, Reset
 * and Cancel slots that the constructor connects.
 */
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// Sets, changes or removes the start-up password.
class frmParola : public QDialog {
    Q_OBJECT
public:
    explicit frmParola(QWidget* parent = nullptr);

    QLineEdit* txtPassOld;
    QLineEdit* txtPassNew;
    QLineEdit* txtPassRenew;
    QPushButton* cmdOK;
    QPushButton* cmdReset;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
};

#pragma once
#include <QDialog>

struct ISchoolYearList;
class QLabel;
class QLineEdit;
class QPushButton;

// The school years: the active year's income threshold and voucher value; the saved year
// becomes the only active one.
class frmBaremBun : public QDialog {
    Q_OBJECT
public:
    // `main` reloads its school-year list after a save; may be null.
    explicit frmBaremBun(ISchoolYearList* main = nullptr, QWidget* parent = nullptr);

    QLabel* lblInfo;
    QLabel* Label2;
    QLineEdit* Txt[3];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    bool ValidateBarem();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    ISchoolYearList* main_;
};

#pragma once
#include <QDialog>
#include <QString>

#include <optional>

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
    // What an amount field showed at load, so that an unchanged field stores the very number
    // that was stored, even one outside the money range.
    struct Shown {
        QString text;
        std::optional<double> value;  // none for Null
    };
    // The number to store from amount field `i`; false after the clerk was told why not.
    bool readAmount(int i, double& out);

    ISchoolYearList* main_;
    Shown shown_[2];
};

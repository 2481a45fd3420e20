#pragma once
// Adds or modifies one month of StatePlata (minimum wage and working hours of a month).
#include "db/Db.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog sees of the window that opens it (`f`).
struct ILunaCaller {
    virtual ~ILunaCaller() = default;
    uint8_t Add = 0;         // 1 add a month, 2 modify the row RecLuni is positioned on
    db::Recordset RecLuni;   // an updatable set over StatePlata
    bool ESTE_OK = false;    // true only once the dialog has written the row
};

class frmAddLuna : public QDialog {
    Q_OBJECT
public:
    // Reads the mode and the set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAddLuna(ILunaCaller* caller, QWidget* parent = nullptr);

    ILunaCaller* f;
    QGroupBox* fraAddLuna;
    QLabel* lblAddLuna[4];
    QLineEdit* txtAddLuna[3];   // year, minimum wage, working hours
    QComboBox* cboLuna;         // shows the month's name, holds its number
    QFrame* picButtons;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void FillLunaList();
    bool ValidateStatePlata();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

private:
    // Writes the row through a copy of the caller's set, which takes the copy only once the
    // row is stored. Returns the message of a refusal, empty when written.
    QString writeRow();

    uint8_t mode_ = 0;
};

#pragma once
// "Selectati modul de tiparire a dispozitiilor": the left half chooses the requests of the
// main window's batch of dispositions and hands the choice back; the right half adds one
// Dispozitii row for every request of a kind, numbered from a start number.
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
namespace ui {
class DatePicker;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the dialog hands back to the window that opens it.
struct Anexa2Link {
    bool& ESTE_OK;
    int32_t& ModTiparAnexa2;   // 1 requests of a month, 2 request numbers, 3 disposition numbers, 4 the list
    double& NrActMin;          // the bounds of the range, as typed (a request number is a Double)
    double& NrActMax;
};

class frmAnexa2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAnexa2(const Anexa2Link& f, QWidget* parent = nullptr);

    // Left half.
    QComboBox* cboTipIncalzire;
    QComboBox* cboAn;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 4> opt{};
    QComboBox* cboLuna;
    QLineEdit* txtCerereMin;
    QLineEdit* txtCerereMax;
    QLineEdit* txtDispozitieMin;
    QLineEdit* txtDispozitieMax;
    QComboBox* cboOrder;
    QComboBox* cboCuantum;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // Right half.
    QComboBox* cboTipCerere;
    std::array<ui::DatePicker*, 1> dtpData{};
    std::array<QComboBox*, 2> cboDispoz{};   // only (1) exists
    std::array<QLineEdit*, 2> txtDispoz{};   // (0) start number, (1) year
    QPushButton* cmdGenerate;

    void Form_Load();
    void LoadLunaAnCombos();
    void LoadCuantumTipCerereCombos();
    void LoadLunaDispozCombo();
    void DisableAnexa2Inputs();

public slots:
    void opt_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdGenerate_Click();

private:
    // The checks of "Genereaza"; false after the message, with the focus on the field.
    bool validGenerate(int& kind, int& month, int& year, qint64& start);
    Anexa2Link f_;
};

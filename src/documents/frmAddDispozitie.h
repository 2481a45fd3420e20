#pragma once
// "Adaugare dispozitii": the disposition of the main window's current request, its number,
// dates, kind, residence, reason and payment, kept in the request's first Dispozitii row.
#include "documents/Dispozitii.h"

#include <QDialog>
#include <QVariant>
#include <array>

class DateOptional;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ICerereCaller;

class frmAddDispozitie : public QDialog {
    Q_OBJECT
public:
    // `f`: the window whose RecCereri stands on the request.
    explicit frmAddDispozitie(ICerereCaller* f, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* imgInfo;
    std::array<QLineEdit*, 4> txtDispoz{};   // number, reason, place of payment, period
    DateOptional* dtpDispozitie;
    DateOptional* dtpDispoz2;
    std::array<QComboBox*, 3> cboDispoz{};   // kind (Tip 10), residence (Tip 31), payment (Tip 12)
    QLabel* lblCuantum;
    QLabel* lblBeneficiar;
    QLabel* lblAdresa;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void LoadDispozitieCombos();
    void SetDispozitieMaxLengths();
    void InitDispozitieDates();
    void LoadDispozitie();
    bool ValidateDispozitie();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // Stores the form as the request's disposition over the row as it was read; throws on a
    // database error.
    void store();
    QVariant cerereID_, cuantum_, membruID1_, familieID_;
    ListeDispozitie liste_;
    db::Recordset rand_;   // the disposition shown, as read when the window opened

};

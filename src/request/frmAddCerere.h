#pragma once
// The request editor: a new dossier (mode 1), the correction of the caller's current request
// (mode 2) or a new request of its family (mode 3). The window is split over several files:
// layout and load (frmAddCerere.cpp), the display of a stored request (Afisare), the member
// list (Membrii), the totals (Calcule), the checks and OK (Validare) and the dialogs it
// opens (Dialogs). The request's members, incomes and the rest live in `Definitii`.
#include "db/Db.h"
#include "platform/Currency.h"
#include "request/CaseteCerere.h"
#include "request/CerereEditata.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <map>

struct ICerereCaller;
struct SalvareCerere;
class DateOptional;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmAddCerere : public QDialog {
    Q_OBJECT
public:
    // Loads at once, reading the mode, the request and the family from `caller`.
    explicit frmAddCerere(ICerereCaller* caller, QWidget* parent = nullptr);
    ~frmAddCerere() override;

    ICerereCaller* f;
    uint8_t Adaug = 0;          // set before a dialog is opened: the member editor's or the request mode
    uint8_t ElemMat = 0;        // the member the member editor works on
    bool ESTE_OK = false;       // the member editor's result

    // Indexed as the clerk's older screens named them; 23 to 28 are the residence address.
    std::array<QLineEdit*, 29> txtCerere{};
    std::array<QComboBox*, 7> cboCerere{};
    std::array<DateOptional*, 3> dtpData{};
    std::array<QRadioButton*, 2> opt{};
    std::array<QLabel*, 2> lblBeneficiar{};  // "Beneficiar", "Solicitant": never shown
    QFrame* Picture1 = nullptr;  // domicile
    QFrame* Picture2 = nullptr;  // totals
    QFrame* Picture3 = nullptr;  // residence, never shown
    QFrame* picPlata = nullptr;  // bank account, while the payment mode is 2
    QGroupBox* fraMembrii = nullptr;
    QTreeWidget* lvw = nullptr;
    QCheckBox* chkAncheta = nullptr;
    QCheckBox* chkFinAncheta = nullptr;
    QLabel* lblCuantum = nullptr;
    QLabel* lblNrOre = nullptr;
    QPushButton* cmdVenit = nullptr;
    QPushButton* cmdActe = nullptr;
    QPushButton* cmdBife = nullptr;
    QPushButton* cmdLocuinta = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    uint8_t Mod() const { return mod_; }
    // False once the load could not read the whole stored request: the editor then refuses to save.
    bool IncarcareCompleta() const { return incarcareCompleta_; }
    // True when the stored request holds what the editor cannot read (a date in no shape of a
    // date, a member without his person row): the load said so, and the editor is not shown.
    bool Refuzata() const { return refuzata_; }

    // Load.
    void Form_Load();
    void SetCerereMaxLengths();
    void LoadStraziMotiveCombos();
    void LoadDateGenCombos();
    void LoadDatePrimarieDefaults();
    // Modes 2 and 3: the family, the request and its members; throws ValoareNecitita when the
    // request holds what the editor cannot read.
    void IncarcaCererea();
    // Display of the stored request (modes 2 and 3); false when it stopped on an error. A value
    // it cannot read (ValoareNecitita) is thrown on.
    bool AfisDate(const db::Recordset& rec);
    // The boxes set from what a load read, and read back as the save takes them.
    void Afiseaza(const CaseteCerere& k);
    CaseteCerere CaseteDinFereastra() const;

    // Member list.
    void AddMembriiColumns();
    void LoadMembriiCerere(int32_t cerereID);
    // Adds (mode 1) or refreshes the row of the member at ElemMat.
    void ShowMembruInList(uint8_t mode);
    // The add, change and remove commands with the list's double click and Enter; adding and
    // changing need a member editor (MembruEditorLink.h) and stay off without one.
    void ConecteazaComenziMembri();

    // Totals.
    void Calcule();
    Currency ComputeCuantum();

    // Checks.
    bool VerificaControale();
    // Says the request is gone (for "Cerere noua", the one it was opened from), deleted on
    // another workstation, and closes the editor.
    void InchideCerereaStearsa();
    bool CheckNrDosarUnique(uint8_t focus);
    bool CheckNrCerereUnique(uint8_t focus);
    bool NumarLiber(const QString& sql, const QString& cheie, QLineEdit* box, const QString& alocat, uint8_t focusArg);

public slots:
    void cmdVenit_Click();
    void cmdActe_Click();
    void cmdBife_Click();
    void cmdLocuinta_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void opt_Click(int index);
    // Every close empties the request being edited; nothing has been saved.
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLayout();
    void buildTabOrder();
    void txtCerere_Change(int index);
    void txtCerere_LostFocus(int index);
    void cboCerere_Change(int index);
    void cboCerere_LostFocus(int index);
    void dtpData_Change();
    void RecalculeazaVenitPeMembru();
    void SetText(int index, const QString& text);
    int ValoareLista(int index) const;
    void AlegeDupaValoare(int index, const QVariant& value);
    // What the save writes: the boxes converted, the state and amount decided, copies of the
    // request being edited and of the sets the rows go through.
    SalvareCerere DateDeSalvat();

    uint8_t mod_ = 0;
    bool loaded_ = false;
    bool incarcareCompleta_ = true;
    bool refuzata_ = false;
    ListeCerere liste_;                 // what cboCerere(1), (2) and (4) hold
    db::Recordset* recFam_ = nullptr;   // mode 1: the caller's; modes 2 and 3: famOwn_
    db::Recordset famOwn_;
    int32_t cerereIDParinte_ = 0;       // mode 3: the request the new one follows
    int16_t familieIDParinte_ = 0;
    QList<qint64> cereriFamilie_;       // modes 2 and 3: the family's requests when the editor opened
    Currency Plata;                     // nothing assigns it: the hidden amount label shows 0
    // The dossier, request and disposition numbers as loaded, by box: while a box shows its
    // number unchanged, the checks and the save take the stored value, decimals and all, not
    // what its text reads as.
    std::map<int, NumarIncarcat> numereIncarcate_;
    // The boxes as the display showed a stored request (as they open for a new one): what reads
    // otherwise when the clerk presses OK is what he typed.
    CaseteCerere afisate_;
    // The number a number box stands for (NumarDinText).
    double NumarDinCaseta(const QLineEdit* box) const;
    // Modes 2 and 3: the request's rows as the load read them, for the save to compare.
    CerereEditata citita_;
};

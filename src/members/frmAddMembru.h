#pragma once
// The member editor: adds one member to the request being edited, or changes one, in memory
// (`Definitii.MatriceMembrii`); only the request editor's save writes members to the database.
// The window is split over several files: controls, layout, lists and panels
// (frmAddMembru.cpp), the CNP box and the stored person it brings in (Cnp), the certificates
// (Adeverinte), and OK with its checks, the store and the display of a member (OK).
#include "members/MembruCaller.h"
#include "request/MembruRecord.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class DateOptional;
class CasetaCnp;
struct MembruInCerere;
struct MembruStocat;
struct ValoareInlocuita;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The member as an editor showed him (`m`), with what the clerk changed on top: each field
// whose box reads otherwise in `lasat` than in `aratat` (the boxes as left and as shown), or
// whose column is in `alese` (a list the clerk chose in, the item it showed included), is taken
// from `lasat`, with the fields that follow it; every other keeps its value in `m`.
MembruRecord CuCeSaTastat(MembruRecord m, const MembruRecord& aratat, const MembruRecord& lasat,
                          const QStringList& alese = {});

class frmAddMembru : public QDialog {
    Q_OBJECT
public:
    // Loads at once: the mode and the member from `caller`, then the lists. A list that cannot
    // be read throws, and no window is made.
    explicit frmAddMembru(const MembruCaller& caller, QWidget* parent = nullptr);
    ~frmAddMembru() override;

    MembruCaller f;
    // The certificate dialog's mode and result (not the request editor's, in `f`).
    uint8_t Adaug = 0;
    bool ESTE_OK = false;

    QLabel* lblInfo = nullptr;
    QComboBox* cboCNP = nullptr;
    QLabel* lblDataNast = nullptr;
    QLabel* lblVarsta = nullptr;
    std::array<QLineEdit*, 19> txtMembru{};
    std::array<QComboBox*, 15> cboMembru{};
    std::array<QCheckBox*, 9> chkMembru{};
    std::array<DateOptional*, 2> dtpData{};
    QGroupBox* fraMembru = nullptr;  // "Date referitoare la membrii familiei"
    QFrame* picTitular = nullptr;    // adults
    QFrame* picElev = nullptr;       // children, in the adults' place
    QFrame* picCetatenie = nullptr;
    QFrame* picResedinta = nullptr;
    QFrame* picLocuieste = nullptr;
    QFrame* picLucreaza = nullptr;
    QFrame* picDrepturi = nullptr;
    QTableWidget* Grid = nullptr;    // certificates; never shown
    QPushButton* cmdAddRand = nullptr;
    QPushButton* cmdDelRand = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    uint8_t Mod() const { return mod_; }
    uint8_t Index() const { return index_; }
    // The birth date read from the CNP; invalid when there is none.
    QDate DataNasterii() const { return dataNast_; }

    // Load.
    void Form_Load();
    void SetMembruMaxLengths();
    void LoadMembruCombos();
    void LoadCnpList();
    // The key of the row a lookup box shows (its text is that row's), 0 when none.
    int Valoare(int index) const;
    // The MembruID of the CNP list row the CNP box shows, or of the first person stored under
    // the CNP typed; 0 for a CNP not stored. Throws on a database error.
    int32_t ValoareCnp() const;

    // CNP entry: everything the database knows of the CNP is read first, then shown.
    void cboCNP_LostFocus();
    // The notice that the person stands in a stored request.
    void CheckMembruCnp(const MembruInCerere& gasit);
    void ShowDataNasteriiFromCnp(const QString& cnp);
    void LoadMembruFromRecordset(const MembruStocat& p);

    // Certificates.
    void SetupAdeverinteGrid();
    void LoadTipAdeverintaCombo();
    void LoadAdeverinteGrid(const QVector<AdeverintaRecord>& list);
    QVector<AdeverintaRecord> AdeverinteDinGrid() const;
    // Appends the certificate dialog's row: the kind's text, and the certificate without its key.
    void AddAdeverintaRow(const QString& tip, const AdeverintaRecord& a);

    // OK.
    bool ValidateMembru();
    // The member as the boxes hold him, read as the store reads them; without his key and person.
    MembruRecord DinCasete() const;
    // The columns of the lists the clerk chose or typed in since they last showed the member.
    QStringList ListeAlese() const;
    void StoreMembru(uint8_t index);
    void ShowMembru();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAddRand_Click();
    void cmdDelRand_Click();
    // Anything but a stored member reports that nothing was stored.
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLayout();
    void buildTabOrder();
    // Tells the clerk which values typed here replace values stored since on another workstation.
    void SpuneInlocuite(const QList<ValoareInlocuita>& inlocuite);
    void cboMembru_Change(int index);
    void chkMembru_Click(int index);
    void txtMembru_LostFocus(int index);
    // The kinship chosen is an adult's: titular, partner or another adult.
    bool EsteAdult() const;
    // The kindergarten that counts: an adult has none, and blanks are none.
    QString GradinitaEfectiva() const;
    void AlegeDupaCheie(int index, int key);

    uint8_t mod_ = 0;
    uint8_t index_ = 0;
    QDate dataNast_;
    bool varstaAnuntata_ = false;
    bool stored_ = false;
    // The person the last leaving of the CNP box took in (or found none under the code); none
    // when it kept the member's own data or read nothing. What the save compares with.
    std::optional<PersoanaCitita> luata_;
    // The member this opening stands for: as the request holds him, brought up to his person as
    // stored now when another workstation changed him since; a person taken in by CNP replaces
    // the person's values. What the boxes showed of him (`aratat_`) tells what the clerk typed.
    MembruRecord baza_;
    MembruRecord aratat_;
    QString cnpInainte_;  // the member's CNP as this opening found it
    std::array<int, 15> valori_{};           // last value of each lookup box, for its panel rule
    // The lookup boxes the clerk chose an item in or typed in: a choice is typing, even of the
    // item the box already showed.
    std::array<bool, 15> alese_{};
    CasetaCnp* casetaCnp_ = nullptr;  // cboCNP
    QVector<std::pair<int, QString>> tipuriAdeverinta_;  // DateGen Tip 30 in list order
};

#pragma once
// The main window: search frame, request list, family history, status bar and the menu
// that opens every other window. Split by concern over several .cpp files:
// frmMain.cpp (controls and layout), frmMainLoad.cpp (load, caption, lists of the search
// frame, status bar), frmMainSearch.cpp (search and request list), frmMainHistory.cpp
// (current request and family history), frmMainRequests.cpp (the commands that open the
// request editor), frmMainDelete.cpp (request delete), frmMainDocuments.cpp (the hidden
// document commands), frmMainCommands.cpp (menu, status bar, exit).
#include "mainwindow/CereriList.h"
#include "db/Db.h"
#include "refdata/RefDataLinks.h"
#include "request/CerereLinks.h"

#include <QMainWindow>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
namespace ui {
class DatePicker;
}
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QMainWindow, public ISchoolYearList, public ICerereCaller {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Hand-off with the request editor and the document dialogs ----
    // Adaug, ESTE_OK, RecCereri and RecFam come from ICerereCaller: the request editor
    // reads and sets them; ESTE_OK is also the result of the selection dialogs.
    int32_t ModTiparAnexa2 = 0;   // selection mode chosen in the batch-disposition dialog
    double NrActMin = 0;
    double NrActMax = 0;

    // ---- Search frame ----
    QGroupBox* fraCaut = nullptr;
    std::array<QLineEdit*, 5> txtCauta{};   // CNP, Nume, Prenume, Nr cerere, (hidden) Nr
    QListWidget* lstStare = nullptr;
    QComboBox* cboAn = nullptr;             // shows AnScolar, holds AnScolarID
    QComboBox* cboStrada = nullptr;         // never visible
    QComboBox* cboLuna = nullptr;           // never visible
    QPushButton* cmdCauta = nullptr;
    QPushButton* cmdCautareCNP = nullptr;
    QPushButton* cmdExit = nullptr;         // never visible
    QLabel* lblRezul = nullptr;

    // ---- Button bar ----
    QFrame* picSus = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAddCerere = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAnexa1 = nullptr;
    QPushButton* cmdPrintAncheta = nullptr;
    QPushButton* cmdPrintDisp = nullptr;
    // never visible
    QPushButton* cmdFisa = nullptr;
    QPushButton* cmdComunicare = nullptr;
    QPushButton* cmdDeclaratie = nullptr;
    QPushButton* cmdAnchetaU = nullptr;
    QPushButton* cmdCerereSprijin = nullptr;
    QPushButton* lvButtons_H1 = nullptr;
    QPushButton* cmdAJOFM = nullptr;
    QPushButton* cmdAdeverinta = nullptr;
    QPushButton* cmdAdevAJOFMKorvesh = nullptr;
    ui::DatePicker* dtpDataFisa = nullptr;
    ui::DatePicker* dtpDataDeclaratie = nullptr;

    // ---- Request list and history ----
    QTreeWidget* lvwCereri = nullptr;
    std::array<QPushButton*, 4> opt{};      // "Istoric" shown; the other tabs never visible
    QPushButton* cmdPrintDispIncalz = nullptr;  // never visible
    QPushButton* cmdPrintI = nullptr;           // never visible
    QPushButton* cmdDispozOre = nullptr;        // never visible
    std::array<QFrame*, 1> picJos{};            // never visible
    std::array<QFrame*, 1> picMain{};
    std::array<QTreeWidget*, 1> lvw{};
    std::array<QFrame*, 1> picButt{};
    QPushButton* cmdEditCerere = nullptr;   // never visible
    QPushButton* cmdDelCerere = nullptr;    // never visible
    QPushButton* cmdPrintCerere = nullptr;  // never visible

    // ---- Status bar: Panels[0] is panel 1 ----
    QStatusBar* sbrMain = nullptr;
    std::array<QLabel*, 5> Panels{};
    QTimer* TimerMSG_UPD = nullptr;

    // ---- Menus ----
    QMenu* mnuDataGen = nullptr;
    QAction* mnuDatePrimarie = nullptr;
    QAction* mnuBarem = nullptr;
    QAction* mnuSetLunaCurenta = nullptr;
    QAction* mnuJudete = nullptr;
    QAction* mnuGradinite = nullptr;
    QAction* mnuSate = nullptr;
    QAction* mnuExpExcel = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuActe = nullptr;
    QAction* mnuCerereGoala = nullptr;
    QAction* mnuAnchetaGoala = nullptr;
    QAction* mnuCerereSelectata = nullptr;
    QAction* mnuAnchetaUGoala = nullptr;
    QAction* mnuToateDisp = nullptr;
    QAction* mnuPontaje = nullptr;
    QMenu* mnuEditActe = nullptr;
    std::array<QAction*, 9> mnuEditAct{};   // the items of "Editare Acte"
    QMenu* mnuRapoarte = nullptr;
    QAction* mnuBorderouri = nullptr;
    QMenu* mnuIntretinere = nullptr;
    QAction* mnuPassword = nullptr;
    QAction* mnuMentenanta = nullptr;
    QAction* mnuOptiuni = nullptr;
    QMenu* mnuAjutor = nullptr;
    QAction* mnuContinut = nullptr;
    QAction* mnuIndex = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuExit2 = nullptr;

    // ---- Load, caption, search-frame lists, status bar ----
    // The load lets a database error through: start-up reports it and ends the program.
    // The other procedures here show their errors and leave the window as it was.
    void Form_Load();
    void IncarcaComboData() override;
    void ShowDenumirePrimarie();
    void SetInitialButtonState(bool flag);
    void EnableCerereButtons(bool flag);
    void EnableIstoricButtons(bool flag);
    void LoadStrazi();
    void ShowVersiune();
    void TimerMSG_UPD_Timer();
    void ShowLunaActiva();      // status panel 3
    void ShowAnScolarActiv();   // status panel 4

    // ---- Search and request list ----
    void InitCereriColumns();
    // What the search fields hold now.
    cereri::Filter searchFilter() const;
    void FillCereriList(db::Recordset& rs);
    // Throws when the row cannot be read; the list is then unchanged.
    void AddCerereRow(db::Recordset& rs);
    void ClearCautaFields();
    void CheckFamiliiFaraCerere();
    void lvwCereri_ColumnClick(int column);   // 1-based, as the columns are numbered
    void lvwCereri_KeyDown(int keyCode);
    void lvwCereri_DblClick();

    // ---- Current request and history ----
    void InitIstoricColumns();
    void lvwCereri_ItemClick(QTreeWidgetItem* item);
    void FillIstoricList(int32_t familieID);

public slots:
    void cmdCauta_Click();
    void cmdCautareCNP_Click();
    void cmdAdd_Click();
    void cmdAddCerere_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdAnexa1_Click();
    void cmdPrintAncheta_Click();
    void cmdPrintDisp_Click();
    void cmdComunicare_Click();
    void cmdDeclaratie_Click();
    void cmdAJOFM_Click();
    void cmdAdeverinta_Click();
    void cmdAdevAJOFMKorvesh_Click();
    void cmdFisa_Click();
    void cmdDispozOre_Click();
    void cmdPrintDispIncalz_Click();
    void cmdAnchetaU_Click();
    void mnuDatePrimarie_Click();
    void mnuBarem_Click();
    void mnuSetLunaCurenta_Click();
    void mnuGradinite_Click();
    void mnuSate_Click();
    void mnuCerereGoala_Click();
    void mnuAnchetaGoala_Click();
    void mnuToateDisp_Click();
    void mnuBorderouri_Click();
    void mnuPassword_Click();
    void mnuMentenanta_Click();
    void mnuOptiuni_Click();
    void mnuAbout_Click();
    void mnuExit2_Click();
    void sbrMain_PanelDblClick(int panel);   // 1-based

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearchFrame();
    void buildButtonBar();
    void buildLists();
    void buildStatusBar();
    void buildMenus();
    void connectDocumentCommands();
    QPushButton* hiddenButton(QWidget* parent, const char* name, const QString& caption = QString());
    // A list column of the given width in twips, but never narrower than its caption.
    static void setColumnTwips(QTreeWidget* list, int column, int twips);
    // Where a command on the selected request checks the database file: first, or after the
    // empty list.
    enum class VerificareBD { Intai, DupaLista };
    // The key of the selected request for a command on it, after that command's checks of the
    // database file, of an empty list (nothing said) and of a row not selected (`selectati` said).
    std::optional<qint64> CheieSelectata(VerificareBD bd,
                                         const QString& selectati = QStringLiteral("Selecati mai intai o cerere!"));
    // Steps 1 to 4 of the print commands: true when RecCereri stands on the selected request.
    bool ReopenSelectedForPrint();
    // The preview of form kind `tip`, on the current request for the filled kinds.
    void ShowPrintPreview(uint8_t tip);
    // Shows the request editor in `mode` over the current request and family; true when it saved.
    bool ShowCerereEditor(uint8_t mode);
    // After a save in modes 1 and 3: the saved request is listed, as the last row, and selected.
    void ListSavedCerere();
    // The family the fill listed last becomes the current family.
    void setRecFamTo(const QVariant& familieID);
    // Steps of the delete after its checks of the list: throws on a database error.
    void deleteSelected(QTreeWidgetItem* selected);
    // Whether the history list shows the request of that key (so shows its family).
    bool historyShows(const QString& cerereID) const;

    // The procedures above without their guard, for the load, whose errors go to start-up.
    // Each reads what it needs before it changes a control.
    void loadSchoolYears();
    void showTownHall();
    void setButtonState(bool flag);
    void applyButtonState(bool flag, qint64 requests);
    void loadStates();
    void loadStreets();
    void showIstoric(db::Recordset& rs);
    // Rows that later fills add keep the order of the column last sorted on.
    void sortCereri();
    // After a maintenance run, which may have changed any request: the list read again from the
    // query that filled it, the same request selected, and the current request and its family's
    // history as stored now.
    void RecitesteDupaMentenanta();
    // Reopens the current request as stored now; false (and the set past its end) when it is gone.
    bool RecitesteCerereaCurenta();

    // The query the request list was last filled from.
    struct ListaCereri {
        cereri::Condition conditie;
        bool titular = false;
        QString ordine;
    };
    std::optional<ListaCereri> lista_;

    bool loaded_ = false;
    int cereriSortColumn_ = -1;   // 0-based; -1 while the list keeps the order it was filled in
};

#pragma once
// The reports window: the clerk chooses a report, month and year (and for Anexa 2 the
// kindergartens) and OK runs the report's exporter.
#include "platform/Currency.h"
#include "reports/ParametriRaport.h"

#include <QDialog>
#include <QPageLayout>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTimer;

class frmRapoarte : public QDialog {
    Q_OBJECT
public:
    explicit frmRapoarte(QWidget* parent = nullptr);

    Currency ValoareTichetActiv;

    QFrame* picSus;
    QFrame* picJos;
    QTableWidget* Grid;
    QPushButton* cmdPrint;
    QPushButton* cmdPreview;
    QLabel* Label8;
    QComboBox* cboTipRaport;
    QPushButton* cmdOK;
    QPushButton* cmdClose;
    QPushButton* cmdPrintPage;
    QPushButton* cmdExport;
    QLabel* Label9;
    QComboBox* cboFormatPagina;
    QCheckBox* chkPortret;
    QLabel* lblAnexa3;
    std::array<QComboBox*, 2> cboOrd{};
    QLabel* Label1;
    QCheckBox* chkNrDosar;
    QFrame* BorderRosu;
    QListWidget* lstGradinite;
    QLabel* lblLuna;
    QComboBox* cboLuna;
    QLabel* lbl;
    QComboBox* cboAn;
    QLabel* Label10;
    QLineEdit* txtVarsta;
    QLabel* Label11;
    QComboBox* cboPrinters;
    QTimer* Timer1;

    void Form_Load();
    void FillRapoarteLists();
    void FillLunaAnCombos();
    void LoadRapoartePrinters();
    void SetupGridPage();
    bool CheckLunaAn();
    void DispatchRaportOds();
    bool IsOpenOfficeInstalled();

    // The month, year, active school year, voucher value, page format and orientation as the
    // exporters read them.
    reports::ParametriRaport Parametri() const;

public slots:
    void cmdOK_Click();
    void cmdClose_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdPrintPage_Click();
    void cboTipRaport_Change();
    void lstGradinite_Click();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Anexa2Loop(reports::Familie familie);
    void RunReport(int index, reports::Familie familie);
    // One export under the busy pointer.
    reports::Rezultat Exporta1(reports::TipRaport tip, reports::Familie familie, const reports::ParametriRaport& p,
                               uint8_t gradinitaID = 0, const QString& gradinita = QString());
    bool CheckInainteDeExport(int index);
    void StopBlink();
    void PrintGrid(QPrinter& printer);

    QPageLayout pageSetup_;
};

#pragma once
// The preview and print window: the pages of the request form or of the field inquiry, one at
// a time at real size, and the print commands (all, odd, even, the page shown) on a printer
// chosen in the window. Every page is drawn afresh each time it is shown or printed.
#include "printform/PreviewSurface.h"

#include <QDialog>
#include <QList>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace printform {

class PreviewBox;
enum class PrintCommand;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // `tip`: the form kind, 1 to 4.
    explicit frmPrint(uint8_t tip, QWidget* parent = nullptr);
    ~frmPrint() override;

    uint8_t Tip;

    QFrame* picTata = nullptr;
    PreviewBox* picPrint = nullptr;
    QScrollBar* HBar = nullptr;
    QScrollBar* VBar = nullptr;
    QFrame* picJos = nullptr;
    QList<QPushButton*> optPag;
    QPushButton* cmdPrintTot = nullptr;
    QPushButton* cmdPrintImpar = nullptr;
    QPushButton* cmdPrintPar = nullptr;
    QPushButton* cmdPrint = nullptr;
    QCheckBox* chkColor = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtNrPag = nullptr;
    QComboBox* cboPrinters = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Index of the page button that is down, -1 when none is.
    int PageShown() const;
    // Position of the page box in its viewport, in twips.
    double PicPrintLeft() const { return left_; }
    double PicPrintTop() const { return top_; }

    void Form_Load();
    void Form_Resize();
    void LoadPrinterList();
    void SetScrollRanges();

public slots:
    void optPag_Click(int index);
    void cmdPrintTot_Click();
    void cmdPrintImpar_Click();
    void cmdPrintPar_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void HBar_Change();
    void VBar_Change();
    void picPrint_MouseDown(Qt::MouseButton button, double x, double y);
    void picPrint_MouseMove(Qt::MouseButtons buttons, double x, double y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // Draws the page into the box; on an error the box keeps the page it showed, which stays
    // the page whose button is down. True when the page was drawn.
    bool ShowPage(int index);
    void PrintPages(PrintCommand command, bool waitPointer);
    void placePicPrint();

    PreviewSurface surface_;
    QButtonGroup* pageGroup_ = nullptr;
    int shown_ = -1;     // the page in the box
    double left_ = 540;  // picPrint in picTata, twips
    double top_ = 90;
    int dragX_ = 0, dragY_ = 0;  // millimetres
};

}  // namespace printform

#pragma once
// The goods dialog of the request editor: the nine-row exclusion check list (`BifeCerere`)
// and the quantities of the goods that lead to exclusion (`CantitatiBunuri`) of the request
// being edited, with their total value in euro; it prints or previews the goods list.
// OK writes both back, Renunt leaves them; the database is written later by the request's save.
#include "request/BifeCalcul.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

class CantitateDelegate;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableWidget;

class frmBife : public QDialog {
    Q_OBJECT
public:
    explicit frmBife(QWidget* parent = nullptr);

    // Columns of the goods grid; its row-header column is the table's vertical header and
    // goods row k (from 1) is table row k - 1, the quantity at index k - 1.
    enum Coloana { ColTip, ColCod, ColDenumire, ColValoare, ColCantitate, ColTotal, NrColoane };
    // The total line of the printout: grid row 6 of the last column.
    static constexpr int RandTotal = 5;

    QLabel* lblBunuri;
    QListWidget* lstBife;
    QTableWidget* Grid;
    QLabel* lblTotal;
    QLineEdit* txtVenituri;
    QPushButton* cmdOK;
    QPushButton* cmdPrint;
    QPushButton* cmdPreview;
    QPushButton* cmdCancel;

    void Form_Load();
    void LoadListaBife();
    void LoadBunuriGrid();
    void FormatBunuriGrid();
    void ShowTotalBunuri();
    void PrepareBunuriPrint();
    void RestoreBunuriGrid();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdPreview_Click();
    void Grid_CellChange(int row, int col, int prevRow, int prevCol);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColumnWidth(int col, int width);
    void colourQuantity(int row, bool current);
    // Rewrites a quantity as the number it reads; false (and a message) past the range.
    bool normaliseQuantity(int row);
    QString quantityText(int row) const;
    void tooLarge(int row);
    void finishEditing();
    void setupPage(QPrinter& printer) const;
    void paintPages(QPrinter& printer);

    CantitateDelegate* delegate_ = nullptr;
    ListaBifeCitita lista_;
    QFont screenFont_;             // font slot 0 of the settings
    bool tableBorders_ = false;    // the printout's cell borders
    bool totalRefused_ = false;    // its message has been shown
    bool inCellChange_ = false;
};

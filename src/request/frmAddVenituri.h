#pragma once
// The family's monthly incomes of the request being edited, one grid row per income category
// (codes 1 to 79). Works only on Definitii.VenituriCerere: OK writes the 79 amounts back,
// Renunt leaves them; codes 80 to 83 are neither shown nor changed.
//
// An amount cell takes digits with "," or "." as the decimal point (either is read as such);
// an empty cell is 0. Amounts are shown with "." and no trailing zeros. A cell that is not an
// amount or is past the range of amounts is refused with a message naming its row, and OK
// stores nothing until it is corrected.
#include "platform/Currency.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class frmAddVenituri : public QDialog {
    Q_OBJECT
public:
    explicit frmAddVenituri(QWidget* parent = nullptr);

    // The grid's header row and row-header column are the table's own headers, so grid row r
    // (income code r) is table row r - 1.
    static constexpr int ColDenumire = 0;
    static constexpr int ColSuma = 1;
    static constexpr int NrRanduri = 79;

    QWidget* f = nullptr;  // the caller sets itself here; nothing reads it
    QTableWidget* Grid;
    QLabel* lblTotalVenituri;
    QWidget* picButtons;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    // False when the list could not be read: the grid stays empty.
    bool SetupVenituriGrid();
    void ShowVenituri();
    void ShowTotalVenituri();
    // False, with the message shown and the cell focused, when a cell is refused; then nothing
    // is stored.
    bool StoreVenituri();

    // The colour the current row's amount takes.
    static QColor CuloareRandCurent();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first row (from 1) whose amount is refused, with the reason; 0 when every amount reads
    // and the total fits.
    struct Verificare {
        int rand = 0;
        QString mesaj;
        QString eticheta;
        bool totalPreaMare = false;  // every amount reads; the total is past the range
        Currency total;
    };
    Verificare Verifica() const;
    void Grid_CurrentCellChanged(int row, int column);
    void Grid_ItemChanged(QTableWidgetItem* item);
    void RefuzaRand(int rand, const QString& mesaj);
    void CommitEditor();
    void colourAmount(int row, const QColor& colour);

    bool incarcat_ = false;    // the list was read: OK may store
    bool seAfiseaza_ = false;  // cells are being filled, not typed
    int randColorat_ = -1;
    int randDeRefuzat_ = -1;   // a refusal waiting for the move that caused it to finish
    QPointer<QLineEdit> editor_;
};

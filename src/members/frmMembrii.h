#pragma once
// "Persoane (membrii familiilor)": every person of Membrii, found as the clerk types a family
// name, a given name or a CNP, corrected in the person dialog, deleted when no request uses him
// or her. Nothing in the menus opens it.
#include "refdata/RefDataLinks.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class frmMembrii : public QDialog, public IRegisterCaller {
    Q_OBJECT
public:
    explicit frmMembrii(QWidget* parent = nullptr);

    // Rec, Adaug and ESTE_OK come from IRegisterCaller: the person dialog reads and sets them.

    QWidget* picSus;
    QLabel* imgInfo;
    QLabel* lblInfo;
    QWidget* picCautare;       // the search panel
    QLabel* lblCautare;
    QLabel* lbl[3];
    QLineEdit* txt[3];         // Nume, Prenume, CNP
    QTreeWidget* lvwMembrii;   // column 0 holds MembruID, hidden
    QWidget* picJos;
    QPushButton* cmdAdd;       // hidden, no action
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    void Form_Load();
    void Form_Resize();
    void SetupMembriiList();
    void LoadMembriiList();
    void AddMembruListItem();
    void RereadRec(qint64 key) override;

    // The incremental search of box `index`: sorts the list by its column when it is not sorted
    // so yet and selects the first row that begins with the box's text. False when none does.
    bool txt_Change(int index);
    void lvwMembrii_ColumnClick(int column);

public slots:
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txt_Enter(int index);
    void sortBy(int column);
    bool seek(qint64 key);
    QTreeWidgetItem* selectedLine() const;
    void selectLine(QTreeWidgetItem* item);

    QHash<qint64, QString> tipuri_;
    int sortColumn_ = -1;
};

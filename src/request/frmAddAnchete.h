#pragma once
// The field inquiry of the main window's current request: one row of Anchete, read when the
// window opens and written over as it was read by its OK, outside the request editor's save.
#include "request/DateAncheta.h"

#include <QDialog>
#include <QVariant>
#include <cstdint>

struct ICerereCaller;
class DateOptional;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddAnchete : public QDialog {
    Q_OBJECT
public:
    // Reads the caller's current request (RecCereri) once, as it stands now.
    explicit frmAddAnchete(ICerereCaller* caller, QWidget* parent = nullptr);

    ICerereCaller* f;

    QLabel* lblTitlu;           // the banner
    QLineEdit* txtCerere[19];   // see the table of fields in the .cpp
    QComboBox* cboCerere[6];    // DateGen lists 4 to 9; the item data is the DataID
    DateOptional* dtpData[1];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The lists, the current request and its inquiry are read before anything is shown; when
    // one cannot be read the error is shown and only Renunt is left.
    void Form_Load();
    void ShowAncheta(const CaseteAncheta& k);
    CaseteAncheta CaseteDinFereastra() const;
    bool ValidateAncheta();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    int32_t cerereID_ = 0;
    QVariant familieID_;           // the request's family as read: its key names it only while so
    ListeAncheta liste_;
    db::Recordset rand_;           // the inquiry shown, as read when the window opened
    AnchetaIncarcata incarcata_;   // what it read, and the boxes as they showed it
};

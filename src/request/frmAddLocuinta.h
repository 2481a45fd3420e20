#pragma once
// The housing dialog of the request editor: the housing kinds and the housing and insurance
// values of the request being edited (`Definitii`). OK writes them back, Renunt leaves them;
// the database is written later by the request's save.
#include <QDialog>

class DateOptional;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddLocuinta : public QDialog {
    Q_OBJECT
public:
    explicit frmAddLocuinta(QWidget* parent = nullptr);

    QWidget* f = nullptr;  // the caller, which sets it; the dialog makes no use of it

    QCheckBox* chkLocuinta[7];  // housing codes 1 to 7
    // 0 Mod Dobandire (DateGen Tip 32), 1 Regim juridic (5), 2 Locuieste (26),
    // 3 Tip Locuinta (29), 4 Tip Incalzire (6); the item data is the DataID.
    QComboBox* cboLocuinta[5];
    QLabel* lblLocuinta[5];
    QLineEdit* txtNrCamere;
    QLabel* lblNrCamere;
    QCheckBox* chkPolita[2];    // 0 a policy is concluded, 1 it covers the compulsory risks
    QGroupBox* fraPolita;
    QLineEdit* txtLocuinta[2];  // insurer, policy number
    DateOptional* dtpData[2];   // policy start and end
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    // False when the lists could not be read: the error was shown and they stay empty.
    bool LoadLocuintaCombos();
    void ShowLocuinta();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#pragma once
// "Dispozitii de modificare": a frame for the request's data, a list of dispositions and
// command buttons. Its layout only: no command of it acts.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QTreeWidget;

class frmDispozitii : public QDialog {
    Q_OBJECT
public:
    explicit frmDispozitii(QWidget* parent = nullptr);

    QGroupBox* fraCerere;
    QTreeWidget* lvw;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
};

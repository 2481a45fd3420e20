#pragma once
// "Cautare dupa CNP": under which dossier and request is the person with this CNP registered.
// The window only reads the database.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmCautareCNP : public QDialog {
    Q_OBJECT
public:
    explicit frmCautareCNP(QWidget* parent = nullptr);

    QLabel* lblCNP;
    QLineEdit* txtCNP;
    QPushButton* cmdCautare;
    QTreeWidget* lvwCereri;   // column 0 holds the request's key, hidden

    void SetupCereriList();

public slots:
    void cmdCautare_Click();
};

#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// Chooses the folder of the database; the new folder is used from the next start.
class frmGeneral : public QDialog {
    Q_OBJECT
public:
    explicit frmGeneral(QWidget* parent = nullptr);

    uint8_t Tip = 0;  // 2: choose the database folder

    QLabel* lbl;
    QLineEdit* txt;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();

public slots:
    void BrowseCaleBD();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool loaded_ = false;
};

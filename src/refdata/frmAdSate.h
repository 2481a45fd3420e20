#pragma once
#include <QDialog>
#include <cstdint>

struct IRegisterCaller;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a village or street, or modifies the one the caller's working set is positioned on.
class frmAdSate : public QDialog {
    Q_OBJECT
public:
    // Reads the mode and the working set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAdSate(IRegisterCaller* caller, QWidget* parent = nullptr);

    IRegisterCaller* f;
    QLabel* lblLabel[3];
    QLineEdit* txtText[3];   // name, post office, postal code
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    bool ValidateStrada();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

private:
    // Writes the row through the caller's working set in one transaction.
    void writeRow();

    uint8_t mode_ = 0;
    qint64 editedKey_ = 0;
};

#pragma once
#include <QDialog>
#include <cstdint>

struct IRegisterCaller;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a kindergarten or modifies the one the caller's working set is positioned on.
class frmAddGradinite : public QDialog {
    Q_OBJECT
public:
    // Reads the mode and the working set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAddGradinite(IRegisterCaller* caller, QWidget* parent = nullptr);

    IRegisterCaller* f;
    QLabel* lblLabel[2];
    QLineEdit* txtText[2];   // name, address
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    bool ValidateGradinita();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

private:
    // Writes the row through the caller's working set in one transaction; false when refused before writing.
    bool writeRow();

    uint8_t mode_ = 0;
    qint64 editedKey_ = 0;
};

#pragma once
#include "refdata/RegisterEditDialog.h"

// Adds a kindergarten or modifies the one the caller's working set is positioned on.
class frmAddGradinite : public RegisterEditDialog {
    Q_OBJECT
public:
    // Reads the mode and the working set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAddGradinite(IRegisterCaller* caller, QWidget* parent = nullptr);

    QLabel* lblLabel[2];
    QLineEdit* txtText[2];   // name, address

    void Form_Load() override;
    bool ValidateGradinita();

protected:
    bool validate() override { return ValidateGradinita(); }
    QString keyRefusal(qint64 key) const override;
};

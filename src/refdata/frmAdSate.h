#pragma once
#include "refdata/RegisterEditDialog.h"

// Adds a village or street, or modifies the one the caller's working set is positioned on.
class frmAdSate : public RegisterEditDialog {
    Q_OBJECT
public:
    // Reads the mode and the working set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAdSate(IRegisterCaller* caller, QWidget* parent = nullptr);

    QLabel* lblLabel[3];
    QLineEdit* txtText[3];   // name, post office, postal code

    void Form_Load() override;
    bool ValidateStrada();

protected:
    bool validate() override { return ValidateStrada(); }
};

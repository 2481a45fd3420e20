#pragma once
#include "refdata/RegisterEditDialog.h"

// Why a kindergarten added with `key` cannot be saved, else empty: a child's kindergarten is kept
// in one byte. Said by this window and by a request's save that would add a kindergarten.
QString RefuzCheieGradinita(qint64 key);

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

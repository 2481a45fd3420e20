#pragma once
#include "refdata/RegisterWindow.h"

// The kindergarten register (table Scoli).
class frmGradinite : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmGradinite(QWidget* parent = nullptr);

protected:
    int ShowEditDialog() override;
};

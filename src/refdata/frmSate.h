#pragma once
#include "refdata/RegisterWindow.h"

// The register of villages and streets (table Strazi).
class frmSate : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmSate(QWidget* parent = nullptr);

protected:
    int ShowEditDialog() override;
};

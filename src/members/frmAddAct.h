#pragma once
// "Adaugare act": one certificate of the member being edited, appended to the member editor's
// certificate grid at OK. Only the editor's hidden "Adauga act" button opens it.
#include "request/MembruRecord.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class DateOptional;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the certificate dialog sees of the member editor: the mode it opens in, the result it
// leaves, and the editor's grid, to which a row is appended with the kind's text and the
// certificate (its kind code, number and dates).
struct ActCaller {
    uint8_t& Adaug;  // 1 add; nothing sets another mode
    bool& ESTE_OK;   // true after OK, false after Renunt
    std::function<void(const QString& tip, const AdeverintaRecord& act)> AddItem;
};

class frmAddAct : public QDialog {
    Q_OBJECT
public:
    // Loads at once; a list of kinds that cannot be read throws, and no window is made.
    explicit frmAddAct(ActCaller caller, QWidget* parent = nullptr);

    ActCaller f;

    std::array<QLabel*, 5> lblLabels{};
    QComboBox* cboTipAct = nullptr;  // the kind's text, its DataID as item data
    QLineEdit* txtNrAct = nullptr;
    std::array<DateOptional*, 3> dtpData{};  // Data Adeverinta, Data Depunerii, Data Expirarii
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void LoadTipAdeverintaList();
    bool ValidateAdeverinta();
    void AddAdeverintaRow();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

private:
    // The entry the kind box shows, also when its text was typed; -1 when none matches.
    int tipAles() const;

    uint8_t mod_ = 0;
};

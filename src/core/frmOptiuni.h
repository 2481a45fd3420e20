#pragma once
#include <QColor>
#include <QDialog>
#include <QFont>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options window: shows the settings a user may change and, on OK, writes them to the
// settings file and to the in-memory settings together.
class frmOptiuni : public QDialog {
    Q_OBJECT
public:
    explicit frmOptiuni(QWidget* parent = nullptr);

    // Colour numbers as the settings keep them: &HBBGGRR.
    static QColor colourFromNumber(int32_t bgr);
    static int32_t numberFromColour(const QColor& c);

    std::array<QPushButton*, 2> opt{};  // page buttons
    std::array<QWidget*, 2> pic{};      // pages
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // pic(0)
    QCheckBox* chkPermiteCerere = nullptr;
    QCheckBox* chkReteaSetat = nullptr;
    QCheckBox* chkStPlTabelat = nullptr;
    QCheckBox* chkStPlColNrC = nullptr;
    QLineEdit* txtHeightRowStPlata = nullptr;
    QLineEdit* txtStrSat = nullptr;
    QCheckBox* chkAfis1Luna = nullptr;
    QComboBox* cboAppWord = nullptr;
    QPushButton* cmdCuloareVenituri = nullptr;
    QPushButton* cmdCuloareCerere = nullptr;
    QCheckBox* chk_update_off = nullptr;
    QComboBox* cboSanatCateg = nullptr;
    QComboBox* cboSanatReprLegal = nullptr;
    QCheckBox* chkSanatZecimale = nullptr;
    QCheckBox* chkSanatShowSuspend = nullptr;
    QCheckBox* chkSanatShowAsigurati = nullptr;
    QCheckBox* chkSanat18Ani = nullptr;
    QCheckBox* chkSanatParinti = nullptr;
    QCheckBox* chkSanatAnexa3Sume = nullptr;
    QCheckBox* chkTotiLucratorii = nullptr;
    QCheckBox* chkShowRepusiAnexa14 = nullptr;
    QComboBox* cboDataCerere = nullptr;
    QCheckBox* chkNrCerere = nullptr;
    QCheckBox* chkCerere13Pag = nullptr;
    QCheckBox* chkAncheta14Pag = nullptr;
    // pic(0), never shown
    QComboBox* cboNrCerereAnexa3 = nullptr;
    std::array<QPushButton*, 1> cmdFont{};
    std::array<QLabel*, 1> lblFont{};
    std::array<QLabel*, 1> lblFont1{};

    // pic(1)
    QCheckBox* chkAfisCereri = nullptr;
    QLineEdit* txtAnexa3 = nullptr;
    QLineEdit* txtAnexa4 = nullptr;
    QLineEdit* txtStatPlata = nullptr;
    QCheckBox* chkSerieStatPlata = nullptr;
    QComboBox* cboNrCerere = nullptr;
    QCheckBox* chkAnexa2ExportWord = nullptr;

    // Shows the in-memory settings; runs from the constructor and may run again.
    void Form_Load();

public slots:
    void opt_Click(int Index);
    void cmdCuloareVenituri_Click();
    void cmdCuloareCerere_Click();
    void cmdFont_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // The window's own copy of font slot 0, edited by the font chooser and handed on by OK.
    struct FontCopy {
        QString name;
        int size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    void buildPage0();
    void buildPage1();
    void showFontCopy(bool bold, bool italic, bool underline);
    // The control of the key in this window, or nullptr.
    QWidget* control(const settings::Key& k) const;
    // What OK writes for the key, from its control or the window's font copy.
    QString newValue(const settings::Key& k) const;

    FontCopy font_;
};

#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The office's working month and year (LunaSetata, AnSetat), kept in the settings file.
class frmChLunaAn : public QDialog {
    Q_OBJECT
public:
    explicit frmChLunaAn(QWidget* parent = nullptr);

    QLabel* imgInfo;
    QLabel* lblInfo;
    QComboBox* cboLuna;   // shows the month's name, holds its number
    QLineEdit* txtAn;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void FillLunaCombo();
    void SetChLunaAnTooltips();
    void SetAnMaxLength();
    void LoadCalendarPicture();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
};

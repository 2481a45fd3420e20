#pragma once
#include <QDialog>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The town hall's own data: the one row of DatePrimarie and its locality in Localitati.
class frmDatePrimarie2 : public QDialog {
    Q_OBJECT
public:
    explicit frmDatePrimarie2(QWidget* parent = nullptr);

    QLabel* lblInfo;
    QLabel* imgInfo;
    QLabel* Label1;
    QLineEdit* txtText[12];
    QComboBox* cboJudet;   // shows the county's name, holds JudetID
    QComboBox* cbo;        // kind of locality, item data 1 to 3
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QFrame* Border_Focus;  // the frame drawn around the focused field

    void Form_Load();
    void LoadJudeteCombo();
    void LoadDatePrimarie();
    bool ValidateDatePrimarie();
    void SaveDatePrimarie();
    // Places `shape` at the given position and size, in twips.
    void ControlBorder(QWidget* shape, int16_t top, int16_t left, int16_t width, int16_t height);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedJudet() const;
};

#pragma once
// The documents presented with the request being edited: one tick per row of the fixed
// documents list. Works only on Definitii.ActeBifeCerere, character k for row k of the list;
// a missing or other character than "1" is not ticked. OK writes one "1" or "0" per row,
// Renunt leaves the text as it was.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmAddActe : public QDialog {
    Q_OBJECT
public:
    explicit frmAddActe(QWidget* parent = nullptr);

    QLabel* lblLabels;  // "lblLabels(2)"
    QListWidget* lstBife;
    QWidget* picButtons;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    // False when the list could not be read: it stays empty.
    bool LoadListaActe();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool incarcat_ = false;  // the list was read: OK may write the ticks
};

#pragma once
#include <QDialog>

class QPlainTextEdit;

// "Istoric actualizari": the update log from the update server, as the server sends it.
class frmUpdateLog : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdateLog(QWidget* parent = nullptr);

    QPlainTextEdit* Txt;

    // Fetches the log; a failed request leaves the box empty.
    void Form_Load();
};

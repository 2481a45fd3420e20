#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

// The borderless "Actualizare aplicatie . . ." window shown at start while the update server
// is asked for a newer program; its timer does the work once, a second after it loaded.
class frmUpdate : public QDialog {
    Q_OBJECT
public:
    // `argText`: the program's whole argument text.
    explicit frmUpdate(const QString& argText, QWidget* parent = nullptr);

    QFrame* Shape1;
    QLabel* Label1;
    QTimer* Timer;

    void Form_Load();
    // Compares the versions, downloads, checks and hands over to a newer program.
    void Timer_Timer();

private:
    QString argText_;
};

#pragma once
// "Adaugare date persoana": corrects a person's name, CNP and identity document through the
// working set of the persons list, on the row that set is positioned on.
#include <QDialog>
#include <cstdint>

struct IRegisterCaller;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmAddMembrii2 : public QDialog {
    Q_OBJECT
public:
    // Reads the mode and the working set from `caller` and leaves its ESTE_OK false until a save.
    explicit frmAddMembrii2(IRegisterCaller* caller, QWidget* parent = nullptr);

    IRegisterCaller* f;
    QGroupBox* fraMembru;
    QLabel* lblMembru[6];
    QLineEdit* txtMembru[6];   // Nume, Prenume, CNP, Seria, Nr, Eliberat de
    QLabel* lblHint[3];
    QWidget* picJos;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void SetPersoanaMaxLengths();
    void LoadPersoana();
    bool ValidatePersoana();

    // Leaving a box: capitals for a name the clerk typed, the CNP looked up.
    void txtMembru_LostFocus(int index);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the message naming the person who has the CNP already, if another one has it.
    bool cnpTaken(const QString& cnp);
    void writeRow();
    // True when box `index` reads otherwise than when the window showed the person.
    bool typedIn(int index) const;

    uint8_t mode_ = 0;
    qint64 editedKey_ = 0;
    QString aratat_[6];   // what the boxes showed when the window opened
};

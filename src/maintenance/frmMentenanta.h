#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The maintenance window: bulk repairs of the database and two one-off conversions, each
// behind one button. The work itself is in DataRepairs and Conversions.
class frmMentenanta : public QDialog {
    Q_OBJECT
public:
    explicit frmMentenanta(QWidget* parent = nullptr);

    std::array<QPushButton*, 2> opt{};   // page buttons: "Recalculari" (pressed), "Dispozitii" (hidden)
    std::array<QFrame*, 2> pic{};        // their panels; the second is never shown
    QPushButton* cmdExit;
    QCheckBox* chkVeche;
    QPushButton* cmdCereri;
    QPushButton* cmdEliminare;
    QPushButton* cmdNrOre;
    QPushButton* cmdCopyCuant;
    QPushButton* cmdRecalculRudenie;
    QLabel* Label2;
    QCheckBox* chkSuprascrieDataStare;
    QPushButton* cmdRecalculare;
    QPushButton* cmdDataStart;
    QPushButton* cmdNrDosar;
    QPushButton* cmdStare;
    QPushButton* Command1;
    QPushButton* cmdDataNastFromCNP;
    QPushButton* Command2;
    QPushButton* cmdNrMembrii;

public slots:
    void cmdEliminare_Click();
    void cmdRecalculRudenie_Click();
    void cmdRecalculare_Click();
    void cmdDataStart_Click();
    void cmdNrDosar_Click();
    void cmdStare_Click();
    void cmdDataNastFromCNP_Click();
    void cmdNrMembrii_Click();
    void cmdCopyCuant_Click();
    void cmdNrOre_Click();
    void cmdCereri_Click();
    void cmdExit_Click();

private:
    void SetDataStareFromDataCerere();
    void RenumberRudenie();
};

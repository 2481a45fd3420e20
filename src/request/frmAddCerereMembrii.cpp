// The member list: its columns, the members of a stored request, a member's row, the removal.
#include "request/frmAddCerere.h"

#include "core/Helpers.h"
#include "platform/Guard.h"
#include "platform/Ui.h"
#include "request/CerereEditata.h"
#include "request/IncarcaCerere.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {
enum Coloana { ColID, ColNume, ColPrenume, ColCNP, ColOcupatie, ColRudenie, ColVenit, ColAlteVenituri, ColDataExp,
               ColMotiv, ColDataNast, ColSerie, ColNumar, NrColoane };

void scrieRand(QTreeWidgetItem* it, const MembruRecord& m) {
    it->setText(ColID, QString::number(m.MembruID));
    it->setText(ColNume, m.Nume);
    it->setText(ColPrenume, m.Prenume);
    it->setText(ColCNP, m.CNP);
    it->setText(ColDataNast, m.DataNastText);
    it->setText(ColSerie, m.SerieBI);
    it->setText(ColNumar, m.NrBI);
}
}  // namespace

void frmAddCerere::AddMembriiColumns() {
    const char* titles[NrColoane] = {"ID", "Nume", "Prenume", "CNP", "Ocupatie", "Rudenie", "Venit", "Alte venituri",
                                     "Data Exp.", "Motivul Expirarii", "Data nast.", "Serie", "Numar"};
    const int widths[NrColoane] = {0, 1500, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 800, 1000};
    QStringList labels;
    for (const char* t : titles) labels << QString::fromLatin1(t);
    lvw->setColumnCount(NrColoane);
    lvw->setHeaderLabels(labels);
    for (int c = 0; c < NrColoane; ++c) lvw->setColumnWidth(c, widths[c] / 15);
    lvw->setColumnHidden(ColID, true);
    lvw->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmAddCerere::LoadMembriiCerere(int32_t cerereID) {
    const MembriiCerere citite = IncarcaMembriiCerere(cerereID);
    for (const QString& m : citite.Mesaje) ui::MsgBox(m);
    Definitii.MatriceMembrii = citite.Membri;
    QList<QTreeWidgetItem*> rows;
    for (const MembruRecord& m : citite.Membri) {
        auto* it = new QTreeWidgetItem;
        scrieRand(it, m);
        it->setText(ColOcupatie, m.Ocupatie);
        it->setText(ColRudenie, m.Rudenie);
        rows << it;
    }
    lvw->addTopLevelItems(rows);
    // Changing a member waits for the member editor; removing one needs none.
    cmdDelete->setEnabled(!rows.isEmpty());
}

void frmAddCerere::ShowMembruInList(uint8_t mode) {
    if (ElemMat >= Definitii.MatriceMembrii.size()) return;
    const MembruRecord& m = Definitii.MatriceMembrii[ElemMat];
    QTreeWidgetItem* it = nullptr;
    if (mode == 1) {
        it = new QTreeWidgetItem;
        scrieRand(it, m);
        it->setText(ColOcupatie, m.Ocupatie.toUpper());
        it->setText(ColRudenie, m.Rudenie);
        if (m.DataExp.isValid())
            it->setText(ColDataExp, PadTwoDigits(int16_t(m.DataExp.day())) + QChar('.') +
                                        PadTwoDigits(int16_t(m.DataExp.month())) + QChar('.') +
                                        QString::number(m.DataExp.year()));
        it->setText(ColMotiv, m.MotivStare);
        lvw->addTopLevelItem(it);
        return;
    }
    it = lvw->topLevelItem(ElemMat);
    if (!it) return;
    scrieRand(it, m);
    it->setText(ColOcupatie, m.Ocupatie.toUpper());
    it->setText(ColRudenie, m.Rudenie.toUpper());
    it->setText(ColMotiv, m.MotivStare);
}

void frmAddCerere::cmdDelete_Click() {
    if (lvw->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = lvw->currentItem();
    if (!it || !it->isSelected()) {
        ui::MsgBox(QStringLiteral("Selectati o cerere"));
        return;
    }
    const int row = lvw->indexOfTopLevelItem(it);
    if (ui::MsgBox(QStringLiteral("Sigur doriti sa eliminati datele persoanei ") + it->text(ColNume) + QChar(' ') +
                       it->text(ColPrenume) + QStringLiteral(" din aceasta cerere?"),
                   ui::YesNo) != ui::Yes)
        return;
    // The member and its row go together, so row r stays member r - 1.
    RemoveArrayItem(Definitii.MatriceMembrii, uint8_t(row));
    delete lvw->takeTopLevelItem(row);
    const int left = lvw->topLevelItemCount();
    if (left > 0) {
        QTreeWidgetItem* next = lvw->topLevelItem(qMin(row, left - 1));
        lvw->setCurrentItem(next);
        next->setSelected(true);
        lvw->scrollToItem(next);
    } else {
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    lvw->setFocus();
    ui::guarded([this] { Calcule(); });
}

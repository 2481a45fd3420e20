// The member list: its columns, the members of a stored request, a member's row, and the
// commands that add, change and remove a member.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CerereEditata.h"
#include "request/IncarcaCerere.h"
#include "request/MembruEditorLink.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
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
    // The kinship reads alike however the row was made: the member editor's list shows it in
    // small letters, the stored lookup in capitals.
    it->setText(ColRudenie, m.Rudenie.toUpper());
    it->setText(ColDataNast, m.DataNastText);
    it->setText(ColSerie, m.SerieBI);
    it->setText(ColNumar, m.NrBI);
}

bool areEditor() { return bool(*MembruEditor()); }

// Enter in the member list changes the selected member, as a double click does.
class EnterInLista : public QObject {
public:
    explicit EnterInLista(frmAddCerere* w) : QObject(w), w_(w) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        w_->cmdEdit_Click();
        return true;
    }

private:
    frmAddCerere* w_;
};
}  // namespace

void frmAddCerere::ConecteazaComenziMembri() {
    cmdAdd->setEnabled(areEditor());
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCerere::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAddCerere::cmdEdit_Click);
    connect(lvw, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
    lvw->installEventFilter(new EnterInLista(this));
}

void frmAddCerere::AddMembriiColumns() {
    const char* titles[NrColoane] = {"ID", "Nume", "Prenume", "CNP", "Ocupatie", "Rudenie", "Venit", "Alte venituri",
                                     "Data Exp.", "Motivul Expirarii", "Data nast.", "Serie", "Numar"};
    const int widths[NrColoane] = {0, 1500, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 800, 1000};
    QStringList labels;
    for (const char* t : titles) labels << QString::fromLatin1(t);
    lvw->setColumnCount(NrColoane);
    lvw->setHeaderLabels(labels);
    // Cut, not rounded as ui::tw rounds: the 1000-twip column is 66 pixels wide, not 67.
    for (int c = 0; c < NrColoane; ++c) lvw->setColumnWidth(c, widths[c] / 15);
    lvw->setColumnHidden(ColID, true);
    lvw->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmAddCerere::LoadMembriiCerere(int32_t cerereID) {
    const MembriiCerere citite = IncarcaMembriiCerere(*BazaDate, cerereID, mod_ == 3);
    for (const QString& m : citite.Mesaje) ui::MsgBox(m);
    Definitii.MatriceMembrii = citite.Membri;
    QList<QTreeWidgetItem*> rows;
    for (const MembruRecord& m : citite.Membri) {
        auto* it = new QTreeWidgetItem;
        scrieRand(it, m);
        it->setText(ColOcupatie, m.Ocupatie);
        rows << it;
    }
    lvw->addTopLevelItems(rows);
    // Changing a member needs the member editor; removing one needs none.
    cmdEdit->setEnabled(!rows.isEmpty() && areEditor());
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
    it->setText(ColMotiv, m.MotivStare);
}

void frmAddCerere::cmdAdd_Click() {
    if (!areEditor()) return;
    // A member's position is a byte, and the totals count at most 255 members.
    if (Definitii.MatriceMembrii.size() >= 255) {
        ui::MsgBox(QStringLiteral("Cererea are deja 255 de membri: nu se mai pot adauga altii."));
        return;
    }
    Adaug = 1;
    // An editor that cannot open (its lists unreadable) has shown why and changed nothing.
    if (!ui::guarded([this] { (*MembruEditor())(*this); }) || !ESTE_OK) return;
    ShowMembruInList(1);
    if (QTreeWidgetItem* last = lvw->topLevelItem(lvw->topLevelItemCount() - 1)) {
        lvw->setCurrentItem(last);
        last->setSelected(true);
        lvw->scrollToItem(last);
    }
    lvw->setFocus();
    ui::guarded([this] { Calcule(); });
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
}

void frmAddCerere::cmdEdit_Click() {
    if (!areEditor() || lvw->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = lvw->currentItem();
    if (!it || !it->isSelected()) {
        ui::MsgBox(QStringLiteral("Selectati o cerere"), ui::OKOnly, ui::Information);
        return;
    }
    ElemMat = uint8_t(lvw->indexOfTopLevelItem(it));
    Adaug = 2;
    if (!ui::guarded([this] { (*MembruEditor())(*this); }) || !ESTE_OK) return;
    ShowMembruInList(2);
    ui::guarded([this] { Calcule(); });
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

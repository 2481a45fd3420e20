// The certificates of the member: the grid carries them from the member's record through the
// window and back into the record at OK. Nothing shows the grid or its buttons, so the clerk
// never sees or changes a certificate; they pass through an edit unchanged.
#include "members/frmAddMembru.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "members/frmAddAct.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CerereEditata.h"
#include "refdata/Liste.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace {
enum Coloana { ColNefolosita, ColAdevID, ColTip, ColNr, ColDataAdev, ColDataDep, ColDataExp, NrColoane };

// A date cell keeps the date itself beside its text, so that the store reads back exactly
// the date that was put in, and no date as no date.
QTableWidgetItem* celulaData(const QDate& d) {
    auto* it = new QTableWidgetItem(d.isValid() ? d.toString(QStringLiteral("MM-dd-yyyy")) : QString());
    it->setData(Qt::UserRole, d);
    return it;
}

QDate dataDinCelula(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->data(Qt::UserRole).toDate() : QDate();
}

QString textCelula(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
}
}  // namespace

void frmAddMembru::SetupAdeverinteGrid() {
    Grid->clear();
    Grid->setColumnCount(NrColoane);
    Grid->setRowCount(0);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Tip Adeverinta"), QStringLiteral("Nr Adev"),
                                     QStringLiteral("Data Adev"), QStringLiteral("Data Dep"), QStringLiteral("Data Exp")});
    Grid->setColumnHidden(ColNefolosita, true);
    Grid->setColumnHidden(ColAdevID, true);
    const int latimi[] = {190, 70, 80, 80, 80};
    for (int c = ColTip; c < NrColoane; ++c) Grid->setColumnWidth(c, latimi[c - ColTip]);
    LoadTipAdeverintaCombo();
    if (mod_ == 2 && index_ < Definitii.MatriceMembrii.size())
        LoadAdeverinteGrid(Definitii.MatriceMembrii[index_].Adeverinte);
}

void frmAddMembru::LoadTipAdeverintaCombo() {
    tipuriAdeverinta_ = ListaDateGen(*BazaDate, 30);
}

void frmAddMembru::LoadAdeverinteGrid(const QVector<AdeverintaRecord>& list) {
    if (!IsAdeverinteArrayAllocated(list)) return;
    for (const AdeverintaRecord& a : list) {
        // A kind without its list row shows no text; its code still comes back.
        QString tip;
        for (const auto& [key, text] : tipuriAdeverinta_)
            if (key == a.TipAdeverinta) {
                tip = text;
                break;
            }
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        Grid->setItem(r, ColAdevID, new QTableWidgetItem(QString::number(a.AdevID)));
        auto* tipItem = new QTableWidgetItem(tip);
        tipItem->setData(Qt::UserRole, QString::number(a.TipAdeverinta));
        Grid->setItem(r, ColTip, tipItem);
        Grid->setItem(r, ColNr, new QTableWidgetItem(a.NrAdev));
        Grid->setItem(r, ColDataAdev, celulaData(a.DataAdeverinta));
        Grid->setItem(r, ColDataDep, celulaData(a.DataDepunerii));
        Grid->setItem(r, ColDataExp, celulaData(a.DataExpAdev));
    }
}

QVector<AdeverintaRecord> frmAddMembru::AdeverinteDinGrid() const {
    QVector<AdeverintaRecord> out;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        AdeverintaRecord a;
        const QTableWidgetItem* tip = Grid->item(r, ColTip);
        a.TipAdeverinta = uint8_t(ValInRange(tip ? tip->data(Qt::UserRole).toString() : QString(), 0, 255));
        a.NrAdev = textCelula(Grid, r, ColNr);
        a.DataAdeverinta = dataDinCelula(Grid, r, ColDataAdev);
        a.DataDepunerii = dataDinCelula(Grid, r, ColDataDep);
        a.DataExpAdev = dataDinCelula(Grid, r, ColDataExp);
        out.append(a);
    }
    return out;
}

void frmAddMembru::AddAdeverintaRow(const QString& tip, const AdeverintaRecord& a) {
    const int r = Grid->rowCount();
    Grid->insertRow(r);
    auto* tipItem = new QTableWidgetItem(tip);
    tipItem->setData(Qt::UserRole, QString::number(a.TipAdeverinta));
    Grid->setItem(r, ColTip, tipItem);
    Grid->setItem(r, ColNr, new QTableWidgetItem(a.NrAdev));
    Grid->setItem(r, ColDataAdev, celulaData(a.DataAdeverinta));
    Grid->setItem(r, ColDataDep, celulaData(a.DataDepunerii));
    Grid->setItem(r, ColDataExp, celulaData(a.DataExpAdev));
}

void frmAddMembru::cmdAddRand_Click() {
    Adaug = 1;
    // The dialog reads its list of kinds when it is made; a failed read shows no dialog.
    ui::guarded([this] {
        frmAddAct dlg(ActCaller{Adaug, ESTE_OK, [this](const QString& tip, const AdeverintaRecord& a) {
                                    AddAdeverintaRow(tip, a);
                                }},
                      this);
        ui::ShowModal(&dlg);
    });
}

void frmAddMembru::cmdDelRand_Click() {
    std::set<int> randuri;
    for (const QTableWidgetSelectionRange& s : Grid->selectedRanges())
        for (int r = s.topRow(); r <= s.bottomRow(); ++r) randuri.insert(r);
    for (auto it = randuri.rbegin(); it != randuri.rend(); ++it) Grid->removeRow(*it);
}

// The search frame and the request list: the fill, one row per request, the start-up check
// of families without a current request, sorting and the list's keys. The filter, the query
// and the rows' texts are in CereriList.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "mainwindow/CerereItem.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

void frmMain::InitCereriColumns() {
    lvwCereri->clear();
    lvwCereri->setColumnCount(cereri::ColumnCount);
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < cereri::ColumnCount; ++c) {
        header->setText(c, QString::fromLatin1(cereri::columns()[c].caption));
        header->setTextAlignment(c, (cereri::rightAligned(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    lvwCereri->setHeaderItem(header);
    for (int c = 0; c < cereri::ColumnCount; ++c) setColumnTwips(lvwCereri, c, cereri::columns()[c].twips);
    // The key column stays in the list with no width, so the keys move through rows as usual.
    lvwCereri->header()->setMinimumSectionSize(0);
    lvwCereri->header()->setSectionResizeMode(cereri::colID, QHeaderView::Fixed);
    lvwCereri->header()->resizeSection(cereri::colID, 0);
}

cereri::Filter frmMain::searchFilter() const {
    cereri::Filter f;
    f.cnp = txtCauta[0]->text();
    f.nume = txtCauta[1]->text();
    f.prenume = txtCauta[2]->text();
    f.nrCerere = txtCauta[3]->text();
    if (cboAn->currentIndex() != -1) f.anScolar = cboAn->currentData().toLongLong();
    for (int i = 0; i < lstStare->count(); ++i)
        if (lstStare->item(i)->checkState() == Qt::Checked) f.stari << lstStare->item(i)->data(Qt::UserRole);
    return f;
}

void frmMain::cmdCauta_Click() {
    ui::guarded([this] {
        if (!CheckCaleBD()) return;
        ui::WaitCursor wait;
        db::Recordset rs;
        ListaCereri lista;
        try {
            lista = {cereri::buildFilter(searchFilter()), true, QStringLiteral("c.NrCerere, c.CerereID")};
            rs = cereri::query(*BazaDate, lista.conditie, lista.titular, lista.ordine);
        } catch (const db::DbError& e) {
            if (e.number() == db::ErrSyntax)
                ui::MsgBox(QStringLiteral("Locatia bazei de date nu e corecta sau reteaua nu functioneaza. Verificati!"));
            else
                ui::MsgBox(QStringLiteral("Eroare: ") + QString::number(e.number()) + QChar(' ') + e.description());
            return;
        }
        FillCereriList(rs);
        lista_ = lista;
        ClearCautaFields();
    });
}

void frmMain::FillCereriList(db::Recordset& rs) {
    ui::WaitCursor wait;
    lvwCereri->clear();
    if (rs.RecordCount() == 0) {
        EnableCerereButtons(false);
        lblRezul->setText(cereri::resultText(0));
        return;
    }
    EnableCerereButtons(true);
    // The rows are made apart from the list and added in one go.
    const int count = rs.RecordCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    QVariant lastFamily;
    bool walked = true;
    if (cereri::ListRows::covers(rs)) {
        // Every row is in memory already: the rows make their texts when they are first shown.
        auto rows = std::make_shared<const cereri::ListRows>(rs);
        for (int i = 0; i < count; ++i) items << new CerereItem(rows, i);
        rs.MoveLast();
        lastFamily = rs.value(QStringLiteral("FamilieID"));
        rs.MoveNext();
    } else {
        walked = ui::guarded([&] {
            for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
                const cereri::Row row = cereri::rowOf(*BazaDate, rs);
                lastFamily = row.familieID;
                items << new CerereItem(row);
            }
        });
    }
    // Rows read before a failure stay in the list.
    lvwCereri->addTopLevelItems(items);
    sortCereri();
    const bool familyRead = !lastFamily.isValid() || ui::guarded([&] { setRecFamTo(lastFamily); });
    if (walked && familyRead) lblRezul->setText(cereri::resultText(count));
}

void frmMain::setRecFamTo(const QVariant& familieID) {
    if (!familieID.isValid()) return;
    RecFam = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"), {familieID});
}

void frmMain::AddCerereRow(db::Recordset& rs) {
    const cereri::Row row = cereri::rowOf(*BazaDate, rs);
    setRecFamTo(row.familieID);
    auto* current = Adaug == 2 ? lvwCereri->currentItem() : nullptr;
    if (current && current->type() == CerereItem::Type) {
        static_cast<CerereItem*>(current)->rewrite(row, true);
    } else if (current) {
        for (int c = 1; c < cereri::ColumnCount; ++c) current->setText(c, row.cells[c]);
    } else {
        lvwCereri->addTopLevelItem(new CerereItem(row));
    }
    sortCereri();
}

void frmMain::ClearCautaFields() {
    for (auto* t : txtCauta) t->clear();
    cboStrada->setCurrentIndex(-1);
}

void frmMain::CheckFamiliiFaraCerere() {
    for (const cereri::FamilieFaraCerere& f : cereri::familiiFaraCerere(*BazaDate))
        ui::MsgBox(QStringLiteral("Familia ") + f.familieID + QStringLiteral(" cu Nr Dosar ") + f.nrDosar +
                   QStringLiteral(" nu are nicio cerere activa!"));

    db::Recordset rows;
    if (AfisCereri == 1) {
        // The list is a walk over every current request, read with its lookups in one query.
        // The walk leaves the current request past its end, so that set needs no rows.
        const ListaCereri toate{{}, false, QStringLiteral("c.rowid")};
        rows = cereri::query(*BazaDate, toate.conditie, toate.titular, toate.ordine);
        FillCereriList(rows);
        lista_ = toate;
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("0"));
    } else {
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("DataStop IS NULL"));
    }
    // Every family is the current family set until a listed row replaces it.
    if (rows.RecordCount() == 0) RecFam = BazaDate->openTable(QStringLiteral("Familii"));
}

void frmMain::sortCereri() {
    if (cereriSortColumn_ >= 0) lvwCereri->sortItems(cereriSortColumn_, Qt::AscendingOrder);
}

// The list sorts itself only when told to: the view's own sorting would also make the header
// unclickable whenever it is switched off, and column 2 has to stay clickable.
void frmMain::lvwCereri_ColumnClick(int column) {
    if (column == cereri::colNr + 1) {
        cereriSortColumn_ = -1;
        cmdCauta_Click();
        return;
    }
    cereriSortColumn_ = column - 1;
    sortCereri();
}

void frmMain::lvwCereri_KeyDown(int keyCode) {
    switch (keyCode) {
    case 13: cmdEdit_Click(); break;
    case 46: cmdDelete_Click(); break;
    case 65: cmdAdd_Click(); break;
    default: break;
    }
}

void frmMain::lvwCereri_DblClick() { cmdEdit_Click(); }

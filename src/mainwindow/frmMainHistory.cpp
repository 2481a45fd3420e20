// The current request (a click on the request list) and the family's history list.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/ListText.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
enum IstoricColumn { colID, colCerere, colStare, colInceput, colExp, colTitular, colCuantum, colMotiv, colMembrii,
                     colCopii, colCount };
}  // namespace

void frmMain::InitIstoricColumns() {
    struct Col { const char* caption; int twips; };
    static const Col cols[colCount] = {{"ID", 0}, {"Cerere", 800}, {"Stare", 1200}, {"Data Inceput", 1800},
                                       {"Data Exp", 1800}, {"Titular", 2000}, {"Cuantum", 800},
                                       {"Motiv", 1800}, {"Nr membrii", 800}, {"Nr copii", 800}};
    QTreeWidget* list = lvw[0];
    list->clear();
    list->setColumnCount(colCount);
    QStringList captions;
    for (const auto& c : cols) captions << QString::fromLatin1(c.caption);
    list->setHeaderLabels(captions);
    for (int c = 0; c < colCount; ++c) setColumnTwips(list, c, cols[c].twips);
    list->header()->setMinimumSectionSize(0);
    list->header()->setSectionResizeMode(colID, QHeaderView::Fixed);
    list->header()->resizeSection(colID, 0);
}

void frmMain::lvwCereri_ItemClick(QTreeWidgetItem* item) {
    Q_UNUSED(item);
    ui::guarded([this] {
        if (lvwCereri->topLevelItemCount() == 0 || !CheckCaleBD()) return;
        QTreeWidgetItem* selected = lvwCereri->currentItem();
        if (!selected || !selected->isSelected()) return;
        db::Recordset request = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                                    {qint64(Val(selected->text(0)))});
        if (request.eof()) {
            RecCereri = std::move(request);
            ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
            return;
        }
        // Both read before either changes, so a failure leaves the current request and the history.
        db::Recordset history = readIstoric(int32_t(request.integer(QStringLiteral("FamilieID"))));
        RecCereri = std::move(request);
        showIstoric(history);
    });
}

void frmMain::FillIstoricList(int32_t familieID) {
    ui::guarded([&] {
        if (lvwCereri->topLevelItemCount() == 0) {
            lvw[0]->clear();
            return;
        }
        db::Recordset rs = readIstoric(familieID);
        showIstoric(rs);
    });
}

db::Recordset frmMain::readIstoric(int32_t familieID) {
    return BazaDate->query(
        QStringLiteral("SELECT c.CerereID, c.NrCerere, c.DataStart, c.DataStop, c.Cuantum, c.MotivStare, "
                       "c.NrMembrii, c.NrLucratori, "
                       "(SELECT g.Continut FROM DateGen g WHERE g.Tip = 1 AND g.DataID = c.Stare LIMIT 1) AS zStare "
                       "FROM Cereri c WHERE c.FamilieID = ? ORDER BY c.DataStart DESC"),
        {familieID});
}

void frmMain::showIstoric(db::Recordset& rs) {
    QTreeWidget* list = lvw[0];
    struct Texts { QString cells[colCount]; };
    QList<Texts> rows;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        Texts t;
        t.cells[colID] = rs.text(QStringLiteral("CerereID"));
        t.cells[colCerere] = listtext::number(rs, QStringLiteral("NrCerere"));
        t.cells[colStare] = rs.text(QStringLiteral("zStare"));
        t.cells[colInceput] = listtext::shortDate(rs.date(QStringLiteral("DataStart")));
        t.cells[colExp] = listtext::shortDate(rs.date(QStringLiteral("DataStop")));
        t.cells[colCuantum] = listtext::number(rs, QStringLiteral("Cuantum"));
        t.cells[colMotiv] = rs.text(QStringLiteral("MotivStare"));
        t.cells[colMembrii] = listtext::number(rs, QStringLiteral("NrMembrii"));
        t.cells[colCopii] = listtext::number(rs, QStringLiteral("NrLucratori"));
        rows << t;
    }
    list->clear();
    if (rows.isEmpty()) {
        EnableIstoricButtons(false);
        return;
    }
    for (const Texts& t : rows) {
        auto* item = new QTreeWidgetItem(list);
        for (int c = 0; c < colCount; ++c)
            if (c != colTitular) item->setText(c, t.cells[c]);
    }
    EnableIstoricButtons(true);
    QTreeWidgetItem* oldest = list->topLevelItem(list->topLevelItemCount() - 1);
    list->setCurrentItem(oldest);
    oldest->setSelected(true);
    list->scrollToItem(oldest);
}

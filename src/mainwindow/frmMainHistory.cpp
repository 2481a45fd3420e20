// The current request (a click on the request list) and the family's history list.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "mainwindow/ListText.h"
#include "platform/Ui.h"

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
    for (int c = 0; c < colCount; ++c) list->setColumnWidth(c, cols[c].twips / 15);
    list->header()->setMinimumSectionSize(0);
    list->header()->setSectionResizeMode(colID, QHeaderView::Fixed);
    list->header()->resizeSection(colID, 0);
}

void frmMain::lvwCereri_ItemClick(QTreeWidgetItem* item) {
    Q_UNUSED(item);
    if (lvwCereri->topLevelItemCount() == 0 || !CheckCaleBD()) return;
    QTreeWidgetItem* selected = lvwCereri->currentItem();
    if (!selected || !selected->isSelected()) return;
    try {
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                        {qint64(Val(selected->text(0)))});
        if (RecCereri.eof()) {
            ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
            return;
        }
        FillIstoricList(int32_t(RecCereri.integer(QStringLiteral("FamilieID"))));
    } catch (const db::DbError& e) {
        ShowErrorReport(e.number(), e.description(), e.source());
    }
}

void frmMain::FillIstoricList(int32_t familieID) {
    QTreeWidget* list = lvw[0];
    list->clear();
    if (lvwCereri->topLevelItemCount() == 0) return;
    db::Recordset rs = BazaDate->query(
        QStringLiteral("SELECT c.CerereID, c.NrCerere, c.DataStart, c.DataStop, c.Cuantum, c.MotivStare, "
                       "c.NrMembrii, c.NrLucratori, "
                       "(SELECT g.Continut FROM DateGen g WHERE g.Tip = 1 AND g.DataID = c.Stare LIMIT 1) AS zStare "
                       "FROM Cereri c WHERE c.FamilieID = ? ORDER BY c.DataStart DESC"),
        {familieID});
    if (rs.eof()) {
        EnableIstoricButtons(false);
        return;
    }
    for (; !rs.eof(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(colID, rs.text(QStringLiteral("CerereID")));
        item->setText(colCerere, listtext::number(rs, QStringLiteral("NrCerere")));
        item->setText(colStare, rs.text(QStringLiteral("zStare")));
        item->setText(colInceput, listtext::shortDate(rs.date(QStringLiteral("DataStart"))));
        item->setText(colExp, listtext::shortDate(rs.date(QStringLiteral("DataStop"))));
        item->setText(colCuantum, listtext::number(rs, QStringLiteral("Cuantum")));
        item->setText(colMotiv, rs.text(QStringLiteral("MotivStare")));
        item->setText(colMembrii, listtext::number(rs, QStringLiteral("NrMembrii")));
        item->setText(colCopii, listtext::number(rs, QStringLiteral("NrLucratori")));
    }
    EnableIstoricButtons(true);
    QTreeWidgetItem* oldest = list->topLevelItem(list->topLevelItemCount() - 1);
    list->setCurrentItem(oldest);
    oldest->setSelected(true);
    list->scrollToItem(oldest);
}

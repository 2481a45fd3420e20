// The search frame and the request list: the filter, the fill, one row per request, the
// start-up check of families without a current request, sorting and the list's keys.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "mainwindow/ListText.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTreeWidget>

namespace {

// Columns of the request list, 0-based.
enum CerereColumn { colID, colNr, colData, colSolicitant, colCNP, colAdresa, colVenit, colMembrii, colCopii,
                    colNrCereri, colStare, colCuantum, colCount };

// What one row shows, whichever way it was read.
struct CerereRowData {
    QString cerereID, nrCerere, dataCerere, solicitant, cnp, adresa, venit, nrMembrii, nrCopii, nrCereri, stare,
        cuantum;
    qint64 stareCod = 0;
    bool hasStare = false;
};

QString composeAdresa(const QString& localitate, const QString& strada, const QString& nr, const QString& sc,
                      const QString& ap) {
    QString a = localitate;
    if (!strada.isEmpty()) a += QStringLiteral(", ") + StrSat + QChar(' ') + strada;
    if (!nr.isEmpty()) a += QStringLiteral(", nr. ") + nr;
    if (!sc.isEmpty()) a += QStringLiteral(", sc. ") + sc;
    if (!ap.isEmpty()) a += QStringLiteral(", ap. ") + ap;
    return a;
}

// The request's own columns; `lookups` holds the titular, family, count and state columns
// under the names the list query gives them.
CerereRowData rowData(const db::Recordset& rs, const db::Recordset& lookups) {
    CerereRowData d;
    d.cerereID = rs.text(QStringLiteral("CerereID"));
    d.nrCerere = listtext::number(rs, QStringLiteral("NrCerere"));
    d.dataCerere = listtext::longDate(rs.date(QStringLiteral("DataCerere")));
    if (!lookups.isNull(QStringLiteral("zTitular"))) {
        d.solicitant = lookups.text(QStringLiteral("zNume")) + QChar(' ') + lookups.text(QStringLiteral("zPrenume"));
        d.cnp = lookups.text(QStringLiteral("zCNP"));
    }
    d.adresa = composeAdresa(lookups.text(QStringLiteral("zLocalitate")), lookups.text(QStringLiteral("zStrada")),
                             lookups.text(QStringLiteral("zNr")), lookups.text(QStringLiteral("zSc")),
                             lookups.text(QStringLiteral("zAp")));
    d.venit = listtext::number(rs, QStringLiteral("VenitPeMembru"));
    d.nrMembrii = listtext::number(rs, QStringLiteral("NrMembrii"));
    if (rs.number(QStringLiteral("NrLucratori")) > 0) d.nrCopii = listtext::number(rs, QStringLiteral("NrLucratori"));
    d.nrCereri = lookups.text(QStringLiteral("zNrCereri"));
    d.stare = lookups.text(QStringLiteral("zStare"));
    d.cuantum = listtext::number(rs, QStringLiteral("Cuantum"));
    d.hasStare = !rs.isNull(QStringLiteral("Stare"));
    d.stareCod = rs.integer(QStringLiteral("Stare"));
    return d;
}

// The lookups of one request read on their own, for a set that carries only Cereri columns.
db::Recordset lookupsOf(const db::Recordset& rs) {
    return BazaDate->query(
        QStringLiteral("SELECT m.MembruID AS zTitular, m.Nume AS zNume, m.Prenume AS zPrenume, m.CNP AS zCNP, "
                       "f.Localitate AS zLocalitate, f.Strada AS zStrada, f.Nr AS zNr, f.Sc AS zSc, f.Ap AS zAp, "
                       "(SELECT COUNT(CerereID) FROM Cereri WHERE FamilieID = ?3) AS zNrCereri, "
                       "(SELECT Continut FROM DateGen WHERE Tip = 1 AND DataID = ?4 LIMIT 1) AS zStare "
                       "FROM (SELECT 1) LEFT JOIN Membrii m ON m.MembruID = ?1 "
                       "LEFT JOIN Familii f ON f.FamilieID = ?2"),
        {rs.value(QStringLiteral("MembruID1")), rs.value(QStringLiteral("FamilieID")),
         rs.value(QStringLiteral("FamilieID")), rs.value(QStringLiteral("Stare"))});
}

void writeRow(QTreeWidgetItem* item, const CerereRowData& d, bool keepId) {
    const QString texts[colCount] = {d.cerereID, d.nrCerere, d.dataCerere, d.solicitant, d.cnp, d.adresa, d.venit,
                                     d.nrMembrii, d.nrCopii, d.nrCereri, d.stare, d.cuantum};
    for (int c = keepId ? 1 : 0; c < colCount; ++c) item->setText(c, texts[c]);
    for (int c : {colNr, colVenit, colMembrii, colCopii, colNrCereri, colCuantum})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!d.hasStare) return;
    QColor colour;
    switch (d.stareCod) {
    case 2:
    case 6: colour = Qt::black; break;
    case 3:
    case 4:
    case 5: colour = Qt::red; break;
    default: return;  // other states keep the colour the row has
    }
    for (int c = 0; c < colCount; ++c) item->setForeground(c, colour);
}

// The hourglass for the length of a list fill or a search, restored on every path.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

db::Recordset frmMain::QueryCereriList(const QString& where, const QVariantList& params, bool titularRequired,
                                       const QString& orderBy) {
    QString sql = QStringLiteral(
        "SELECT c.CerereID, c.NrCerere, c.DataCerere, c.Stare, c.VenitPeMembru, c.NrMembrii, c.NrLucratori, "
        "c.Cuantum, c.FamilieID, c.MembruID1, "
        "m.MembruID AS zTitular, m.Nume AS zNume, m.Prenume AS zPrenume, m.CNP AS zCNP, "
        "f.Localitate AS zLocalitate, f.Strada AS zStrada, f.Nr AS zNr, f.Sc AS zSc, f.Ap AS zAp, "
        "(SELECT COUNT(x.CerereID) FROM Cereri x WHERE x.FamilieID = c.FamilieID) AS zNrCereri, "
        "(SELECT g.Continut FROM DateGen g WHERE g.Tip = 1 AND g.DataID = c.Stare LIMIT 1) AS zStare "
        "FROM Cereri c ");
    sql += titularRequired ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
    sql += QStringLiteral(" Membrii m ON m.MembruID = c.MembruID1 LEFT JOIN Familii f ON f.FamilieID = c.FamilieID "
                          "WHERE c.DataStop IS NULL");
    if (!where.isEmpty()) sql += QStringLiteral(" AND ") + where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return BazaDate->query(sql, params);
}

void frmMain::InitCereriColumns() {
    struct Col { const char* caption; int twips; };
    static const Col cols[colCount] = {{"ID", 0}, {"Nr \ncerere", 700}, {"Data", 1800}, {"Solicitant", 2000},
                                       {"CNP", 1700}, {"Adresa", 1700}, {"Venit mediu", 1000},
                                       {"Nr membrii", 1000}, {"Nr copii", 1000}, {"Nr cereri", 1000},
                                       {"Stare", 1000}, {"Cuantum", 1000}};
    lvwCereri->clear();
    lvwCereri->setColumnCount(colCount);
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < colCount; ++c) {
        header->setText(c, QString::fromLatin1(cols[c].caption));
        const bool right = c == colNr || c == colVenit || c == colMembrii || c == colCopii || c == colNrCereri ||
                           c == colCuantum;
        header->setTextAlignment(c, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    lvwCereri->setHeaderItem(header);
    for (int c = 0; c < colCount; ++c) lvwCereri->setColumnWidth(c, cols[c].twips / 15);
    // The key column stays in the list with no width, so the keys move through rows as usual.
    lvwCereri->header()->setMinimumSectionSize(0);
    lvwCereri->header()->setSectionResizeMode(colID, QHeaderView::Fixed);
    lvwCereri->header()->resizeSection(colID, 0);
}

void frmMain::BuildCereriFilter(QString& where, QVariantList& params) const {
    QStringList conds;
    const char* beginsWith[] = {"m.CNP LIKE ?", "m.Nume LIKE ?", "m.Prenume LIKE ?"};
    for (int i = 0; i < 3; ++i) {
        if (txtCauta[i]->text().isEmpty()) continue;
        conds << QString::fromLatin1(beginsWith[i]);
        params << txtCauta[i]->text() + QChar('*');
    }
    if (!txtCauta[3]->text().isEmpty()) {
        bool ok = false;
        const double nr = QLocale::c().toDouble(txtCauta[3]->text().trimmed(), &ok);
        if (!ok) throw db::DbError(3464, QStringLiteral("Data type mismatch in criteria expression."));
        conds << QStringLiteral("c.NrCerere = ?");
        params << nr;
    }
    if (cboAn->currentIndex() != -1) {
        conds << QStringLiteral("c.AnScolar = ?");
        params << cboAn->currentData();
    }
    QStringList marks;
    for (int i = 0; i < lstStare->count(); ++i) {
        if (lstStare->item(i)->checkState() != Qt::Checked) continue;
        marks << QStringLiteral("?");
        params << lstStare->item(i)->data(Qt::UserRole);
    }
    if (!marks.isEmpty()) conds << QStringLiteral("c.Stare IN (") + marks.join(QChar(',')) + QChar(')');
    where = conds.join(QStringLiteral(" AND "));
}

void frmMain::cmdCauta_Click() {
    if (!CheckCaleBD()) return;
    WaitCursor wait;
    db::Recordset rs;
    try {
        QString where;
        QVariantList params;
        BuildCereriFilter(where, params);
        rs = QueryCereriList(where, params, true, QStringLiteral("c.NrCerere, c.CerereID"));
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrSyntax)
            ui::MsgBox(QStringLiteral("Locatia bazei de date nu e corecta sau reteaua nu functioneaza. Verificati!"));
        else
            ui::MsgBox(QStringLiteral("Eroare: ") + QString::number(e.number()) + QChar(' ') + e.description());
        return;
    }
    FillCereriList(rs);
    ClearCautaFields();
}

void frmMain::FillCereriList(db::Recordset& rs) {
    WaitCursor wait;
    const bool sorted = lvwCereri->isSortingEnabled();
    lvwCereri->setSortingEnabled(false);
    lvwCereri->setUpdatesEnabled(false);
    lvwCereri->clear();
    struct Restore {
        QTreeWidget* list;
        bool sorted;
        ~Restore() {
            list->setSortingEnabled(sorted);
            list->setUpdatesEnabled(true);
        }
    } restore{lvwCereri, sorted};

    if (rs.RecordCount() == 0) {
        EnableCerereButtons(false);
        lblRezul->setText(QStringLiteral(" Nu exista nici o cerere"));
        return;
    }
    EnableCerereButtons(true);
    const bool joined = rs.hasField(QStringLiteral("zNrCereri"));
    QList<QTreeWidgetItem*> items;
    items.reserve(rs.RecordCount());
    QVariant lastFamily;
    try {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            auto* item = new QTreeWidgetItem;
            items << item;
            writeRow(item, joined ? rowData(rs, rs) : rowData(rs, lookupsOf(rs)), false);
            lastFamily = rs.value(QStringLiteral("FamilieID"));
        }
    } catch (const db::DbError& e) {
        lvwCereri->addTopLevelItems(items);
        setRecFamTo(lastFamily);
        ui::ShowError(e.number(), e.description(), e.source());
        return;
    }
    lvwCereri->addTopLevelItems(items);
    setRecFamTo(lastFamily);
    const int n = rs.RecordCount();
    lblRezul->setText(n == 1 ? QStringLiteral(" o cerere\n") : QString::number(n) + QStringLiteral(" cereri\n"));
}

void frmMain::setRecFamTo(const QVariant& familieID) {
    if (!familieID.isValid()) return;
    RecFam = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"), {familieID});
}

void frmMain::AddCerereRow(db::Recordset& rs) {
    const CerereRowData d = rowData(rs, lookupsOf(rs));
    setRecFamTo(rs.value(QStringLiteral("FamilieID")));
    QTreeWidgetItem* item = Adaug == 2 ? lvwCereri->currentItem() : nullptr;
    if (item) {
        writeRow(item, d, true);
        return;
    }
    item = new QTreeWidgetItem;
    writeRow(item, d, false);
    lvwCereri->addTopLevelItem(item);
}

void frmMain::ClearCautaFields() {
    for (auto* t : txtCauta) t->clear();
    cboStrada->setCurrentIndex(-1);
}

void frmMain::CheckFamiliiFaraCerere() {
    db::Recordset fara = BazaDate->query(QStringLiteral(
        "SELECT f.FamilieID, f.NrDosar FROM Familii f WHERE NOT EXISTS "
        "(SELECT 1 FROM Cereri c WHERE c.DataStop IS NULL AND c.FamilieID = f.FamilieID) ORDER BY f.rowid"));
    for (; !fara.eof(); fara.MoveNext())
        ui::MsgBox(QStringLiteral("Familia ") + fara.text(QStringLiteral("FamilieID")) + QStringLiteral(" cu Nr Dosar ") +
                   fara.text(QStringLiteral("NrDosar")) + QStringLiteral(" nu are nicio cerere activa!"));

    db::Recordset rows;
    if (AfisCereri == 1) {
        // The list is a walk over every current request, read with its lookups in one query.
        // The walk leaves the current request past its end, so that set needs no rows.
        rows = QueryCereriList(QString(), {}, false, QStringLiteral("c.rowid"));
        FillCereriList(rows);
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("0"));
    } else {
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("DataStop IS NULL"));
    }
    // Every family is the current family set until a listed row replaces it.
    if (rows.RecordCount() == 0) RecFam = BazaDate->openTable(QStringLiteral("Familii"));
}

void frmMain::lvwCereri_ColumnClick(int column) {
    if (column == colNr + 1) {
        lvwCereri->setSortingEnabled(false);
        cmdCauta_Click();
        return;
    }
    lvwCereri->setSortingEnabled(true);
    lvwCereri->sortByColumn(column - 1, Qt::AscendingOrder);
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

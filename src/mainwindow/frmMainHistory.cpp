// The current request (a click on the request list) and the family's history list. The
// history's query and texts are in IstoricFamilie.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "mainwindow/IstoricFamilie.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QHeaderView>
#include <QTreeWidget>

void frmMain::InitIstoricColumns() {
    QTreeWidget* list = lvw[0];
    list->clear();
    list->setColumnCount(istoric::ColumnCount);
    QStringList captions;
    for (const auto& c : istoric::columns()) captions << QString::fromLatin1(c.caption);
    list->setHeaderLabels(captions);
    for (int c = 0; c < istoric::ColumnCount; ++c) setColumnTwips(list, c, istoric::columns()[c].twips);
    list->header()->setMinimumSectionSize(0);
    list->header()->setSectionResizeMode(istoric::colID, QHeaderView::Fixed);
    list->header()->resizeSection(istoric::colID, 0);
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
        db::Recordset history = istoric::citeste(*BazaDate, int32_t(request.integer(QStringLiteral("FamilieID"))));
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
        db::Recordset rs = istoric::citeste(*BazaDate, familieID);
        showIstoric(rs);
    });
}

void frmMain::showIstoric(db::Recordset& rs) {
    QTreeWidget* list = lvw[0];
    const QList<istoric::Rand> rows = istoric::randuri(rs);
    list->clear();
    if (rows.isEmpty()) {
        EnableIstoricButtons(false);
        return;
    }
    for (const istoric::Rand& t : rows) {
        auto* item = new QTreeWidgetItem(list);
        for (int c = 0; c < istoric::ColumnCount; ++c)
            if (c != istoric::colTitular) item->setText(c, t[c]);
    }
    EnableIstoricButtons(true);
    QTreeWidgetItem* oldest = list->topLevelItem(list->topLevelItemCount() - 1);
    list->setCurrentItem(oldest);
    oldest->setSelected(true);
    list->scrollToItem(oldest);
}

bool frmMain::RecitesteCerereaCurenta() {
    if (RecCereri.eof() || RecCereri.bof()) return false;
    QVariant cheie;
    try {
        cheie = RecCereri.value(QStringLiteral("CerereID"));
    } catch (const db::DbError& e) {
        if (e.number() != db::ErrRecordDeleted) throw;
        return false;
    }
    RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {cheie});
    return !RecCereri.eof();
}

void frmMain::RecitesteDupaMentenanta() {
    ui::guarded([this] {
        const QTreeWidgetItem* selectat = lvwCereri->currentItem();
        const QString cheie = selectat && selectat->isSelected() ? selectat->text(cereri::colID) : QString();
        if (lista_) {
            db::Recordset rs = cereri::query(*BazaDate, lista_->conditie, lista_->titular, lista_->ordine);
            FillCereriList(rs);
            for (int i = 0; !cheie.isEmpty() && i < lvwCereri->topLevelItemCount(); ++i) {
                QTreeWidgetItem* rand = lvwCereri->topLevelItem(i);
                if (rand->text(cereri::colID) != cheie) continue;
                lvwCereri->setCurrentItem(rand);
                rand->setSelected(true);
                lvwCereri->scrollToItem(rand);
                break;
            }
        }
        if (!RecitesteCerereaCurenta()) return;
        const QString curenta = RecCereri.text(QStringLiteral("CerereID"));
        if (historyShows(curenta)) FillIstoricList(int32_t(RecCereri.integer(QStringLiteral("FamilieID"))));
    });
}

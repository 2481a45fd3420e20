#include "members/frmCautareCNP.h"

#include "core/Globals.h"
#include "members/CautareCNP.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

frmCautareCNP::frmCautareCNP(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCautareCNP"));
    setWindowTitle(QStringLiteral("Cautare dupa CNP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    lblCNP = new QLabel(QStringLiteral("CNP"), this);
    lblCNP->setObjectName(QStringLiteral("lblCNP"));
    txtCNP = new QLineEdit(this);
    txtCNP->setObjectName(QStringLiteral("txtCNP"));
    txtCNP->setFont(ui::formFont(9.75, true));
    // Wide enough for a CNP typed with blanks around it.
    txtCNP->setMinimumWidth(txtCNP->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + ui::tw(600));
    lblCNP->setBuddy(txtCNP);
    cmdCautare = ui::makeButton(this, QStringLiteral("cmdCautare"), QStringLiteral("Cautare"));
    // Enter in the code box starts the search.
    cmdCautare->setDefault(true);

    lvwCereri = new QTreeWidget(this);
    lvwCereri->setObjectName(QStringLiteral("lvwCereri"));
    lvwCereri->setRootIsDecorated(false);
    lvwCereri->setAllColumnsShowFocus(true);
    lvwCereri->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCereri->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* line = new QHBoxLayout;
    line->addWidget(lblCNP);
    line->addWidget(txtCNP);
    line->addWidget(cmdCautare);
    line->addStretch();
    auto* top = new QVBoxLayout(this);
    top->addLayout(line);
    top->addWidget(lvwCereri, 1);

    setTabOrder(txtCNP, lvwCereri);
    setTabOrder(lvwCereri, cmdCautare);
    connect(cmdCautare, &QPushButton::clicked, this, &frmCautareCNP::cmdCautare_Click);

    SetupCereriList();
    int listWidth = 0;
    for (int i = 0; i < lvwCereri->columnCount(); ++i)
        if (!lvwCereri->isColumnHidden(i)) listWidth += lvwCereri->columnWidth(i);
    resize(listWidth + ui::tw(600), ui::tw(4500));
    txtCNP->setFocus();
}

void frmCautareCNP::SetupCereriList() {
    const auto& cols = cautarecnp::columns();
    QStringList titles;
    for (const auto& c : cols) titles << QString::fromLatin1(c.title);
    lvwCereri->setColumnCount(int(cols.size()));
    lvwCereri->setHeaderLabels(titles);
    const QFontMetrics fm = lvwCereri->header()->fontMetrics();
    for (int i = 0; i < int(cols.size()); ++i) {
        // A title never shows cut off, however narrow its column was drawn.
        const int fits = fm.horizontalAdvance(titles[i]) + ui::tw(240);
        lvwCereri->setColumnWidth(i, std::max(ui::tw(cols[size_t(i)].twips), fits));
    }
    lvwCereri->setColumnHidden(cautarecnp::colID, true);
}

void frmCautareCNP::cmdCautare_Click() {
    ui::guarded([this] {
        // The hourglass while the search runs; the normal pointer again before any message.
        const cautarecnp::Result found = [this] {
            ui::WaitCursor wait;
            cautarecnp::Result r = cautarecnp::search(*BazaDate, txtCNP->text());
            lvwCereri->clear();
            QList<QTreeWidgetItem*> items;
            for (const cautarecnp::Row& row : r.rows) items << new QTreeWidgetItem(QStringList(row.begin(), row.end()));
            lvwCereri->addTopLevelItems(items);
            return r;
        }();
        if (!found.message.isEmpty()) ui::MsgBox(found.message, ui::OKOnly);
        if (found.error) std::rethrow_exception(found.error);
    });
}

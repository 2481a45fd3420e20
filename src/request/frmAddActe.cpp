#include "request/frmAddActe.h"

#include "core/Globals.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Widgets.h"
#include "request/CerereEditata.h"
#include "request/ListeCerere.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmAddActe::frmAddActe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddActe"));
    setWindowTitle(QStringLiteral("Adaugare acte necesare cererii"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblLabels = new QLabel(QStringLiteral("Lista actelor prezentate :"), this);
    lblLabels->setObjectName(QStringLiteral("lblLabels(2)"));
    QFont bold = lblLabels->font();
    bold.setBold(true);
    lblLabels->setFont(bold);

    lstBife = new QListWidget(this);
    lstBife->setObjectName(QStringLiteral("lstBife"));
    // Long document names wrap instead of being cut off.
    lstBife->setWordWrap(true);
    lstBife->setTextElideMode(Qt::ElideNone);
    lstBife->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstBife->setResizeMode(QListView::Adjust);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdOK = ui::makeButton(picButtons, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(picButtons);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblLabels);
    top->addWidget(lstBife, 1);
    top->addWidget(picButtons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddActe::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddActe::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    setFixedSize(ui::tw(7935), ui::tw(7635));
}

void frmAddActe::Form_Load() {
    incarcat_ = LoadListaActe();
    const QString& bife = Definitii.ActeBifeCerere;
    // Character k belongs to the k-th row shown; a "1" past the last row has no row to tick.
    for (int k = 0; k < bife.size() && k < lstBife->count(); ++k) {
        if (bife.at(k) == QLatin1Char('1')) lstBife->item(k)->setCheckState(Qt::Checked);
    }
}

bool frmAddActe::LoadListaActe() {
    // Read first: a failed read leaves the list as it was.
    QStringList randuri;
    const bool citit = ui::guarded([&] {
        randuri = CitesteListaActe(*BazaDate);
    });
    if (!citit) return false;
    for (const QString& text : randuri) {
        auto* item = new QListWidgetItem(text, lstBife);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return true;
}

void frmAddActe::cmdOK_Click() {
    // A list that could not be read would wipe the ticks.
    if (incarcat_) {
        QString bife;
        for (int k = 0; k < lstBife->count(); ++k)
            bife += lstBife->item(k)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
        Definitii.ActeBifeCerere = bife;
    }
    accept();
}

void frmAddActe::cmdCancel_Click() { reject(); }

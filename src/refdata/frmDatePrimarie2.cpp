#include "refdata/frmDatePrimarie2.h"

#include "core/Globals.h"
#include "refdata/DatePrimarie.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kFocusColour = QColor::fromRgb(ui::kFocusColourRgb);

void setFieldColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        QPalette lp = combo->lineEdit()->palette();
        lp.setColor(QPalette::Base, c);
        combo->lineEdit()->setPalette(lp);
    }
}

}  // namespace

frmDatePrimarie2::frmDatePrimarie2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDatePrimarie2"));
    setWindowTitle(QStringLiteral("Date Primarie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    lblInfo = new QLabel(QStringLiteral("Date Primarie"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont banner = lblInfo->font();
    banner.setBold(true);
    banner.setPointSizeF(12);
    lblInfo->setFont(banner);
    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));

    // Fields are made in screen order, which is also the Tab order.
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* field) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    auto makeText = [&](int i, const QString& label) {
        txtText[i] = new QLineEdit(this);
        txtText[i]->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        addRow(label, txtText[i]);
    };
    makeText(0, QStringLiteral("Denumire (*)"));
    makeText(1, QStringLiteral("Cod Fiscal (*)"));
    makeText(2, QStringLiteral("Cod Judet (*)"));
    cboJudet = new QComboBox(this);
    cboJudet->setObjectName(QStringLiteral("cboJudet"));
    cboJudet->setEditable(true);
    cboJudet->setInsertPolicy(QComboBox::NoInsert);
    addRow(QStringLiteral("Judet (*)"), cboJudet);
    cbo = new QComboBox(this);
    cbo->setObjectName(QStringLiteral("cbo"));
    addRow(QStringLiteral("Tip Localitate (*)"), cbo);
    makeText(3, QStringLiteral("Localitate (*)"));
    makeText(4, QStringLiteral("Str. (*)"));
    makeText(5, QStringLiteral("Nr. (*)"));
    makeText(6, QStringLiteral("Primar (*)"));
    makeText(7, QStringLiteral("Secretar (*)"));
    makeText(8, QStringLiteral("As. Social (*)"));
    makeText(9, QStringLiteral("CNP As. Social (*)"));
    makeText(10, QStringLiteral("Of. Postal (*)"));
    makeText(11, QStringLiteral("Cod Postal (*)"));

    Label1 = new QLabel(QStringLiteral("Toate campurile sunt obligatorii"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1->setPalette(red);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    auto* head = new QHBoxLayout;
    head->addWidget(lblInfo, 1);
    head->addWidget(imgInfo);
    auto* bottom = ui::okCancelRow(cmdOK, cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addLayout(grid);
    top->addWidget(Label1);
    top->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &frmDatePrimarie2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDatePrimarie2::cmdCancel_Click);

    for (QLineEdit* t : txtText) t->installEventFilter(this);
    cboJudet->installEventFilter(this);
    cbo->installEventFilter(this);

    Form_Load();
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void frmDatePrimarie2::Form_Load() {
    // The focus frame is laid over the fields, outside any layout.
    Border_Focus = new QFrame(this);
    Border_Focus->setObjectName(QStringLiteral("Border_Focus"));
    Border_Focus->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(51, 153, 255); background: transparent; }"));
    Border_Focus->setAttribute(Qt::WA_TransparentForMouseEvents);
    Border_Focus->hide();

    ui::guarded([this] {
        LoadJudeteCombo();
        LoadDatePrimarie();
    });

    const QString picture = appenv::inProgramFolder(QStringLiteral("img/prim.gif"));
    // Anything there but a picture in a regular file is taken as missing; a named pipe is never opened.
    const QImage image = ui::picture(picture);
    if (!image.isNull()) imgInfo->setPixmap(QPixmap::fromImage(image));
    cmdCancel->setToolTip(QStringLiteral("Renuntare"));
    for (QLineEdit* t : txtText) t->setMaxLength(50);
    cboJudet->lineEdit()->setMaxLength(50);
}

void frmDatePrimarie2::LoadJudeteCombo() {
    const QList<std::pair<QString, qint64>> judete = ListaJudete(*BazaDate);

    cbo->clear();
    cbo->addItem(QStringLiteral("Comuna"), 1);
    cbo->addItem(QStringLiteral("Oras"), 2);
    cbo->addItem(QStringLiteral("Municipiu"), 3);
    cbo->setCurrentIndex(0);
    cboJudet->clear();
    for (const auto& [name, key] : judete) cboJudet->addItem(name, key);
    cboJudet->setCurrentIndex(-1);
    cboJudet->setEditText(QString());
}

void frmDatePrimarie2::LoadDatePrimarie() {
    const DatePrimarieCitite citite = CitesteDatePrimarie(*BazaDate);
    if (citite.randuri == 0) return;
    if (citite.randuri > 1) {
        ui::MsgBox(QStringLiteral("Tabela Date Primarie contine mai mult de un rand. Sunati la: 0700000000!"),
                   ui::OKOnly);
        return;
    }
    const qint64 tip = citite.tipLocalitate;
    const QString& judet = citite.judet;

    for (int i = 0; i < 12; ++i) {
        txtText[i]->setText(citite.valori[i]);
        txtText[i]->setCursorPosition(0);  // a long text shows from its beginning
    }
    cbo->setCurrentIndex(tip >= 1 && tip <= 3 ? int(tip - 1) : -1);
    const int found = ui::rowNamed(cboJudet, judet);
    cboJudet->setCurrentIndex(found);
    if (found < 0) cboJudet->setEditText(judet);
}

int frmDatePrimarie2::selectedJudet() const {
    // A county counts as chosen only when the edit part names one of the rows.
    return ui::shownRow(cboJudet);
}

bool frmDatePrimarie2::ValidateDatePrimarie() {
    for (QLineEdit* t : txtText) {
        if (t->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Toate campurile sunt obligatorii"), ui::OKOnly, ui::Exclamation);
            t->setFocus();
            return false;
        }
    }
    if (selectedJudet() < 0) {
        ui::MsgBox(QStringLiteral("Selectati Judetul din lista"), ui::OKOnly);
        cboJudet->setFocus();
        return false;
    }
    if (cbo->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("Selectati Tip Localitate din lista"), ui::OKOnly);
        cbo->setFocus();
        return false;
    }
    return true;
}

void frmDatePrimarie2::SaveDatePrimarie() {
    if (!ValidateDatePrimarie()) return;
    const int judet = selectedJudet();
    const QString judetName = cboJudet->itemText(judet).trimmed();
    const qint64 judetId = cboJudet->itemData(judet).toLongLong();
    const QString localitate = txtText[3]->text().trimmed();
    QStringList values;
    for (QLineEdit* t : txtText) values << t->text().trimmed();
    const bool saved = ui::guarded([&] {
        SalveazaDatePrimarie(*BazaDate, values, judetName, judetId, cbo->currentData().toInt(), localitate);
    });
    if (!saved) return;
    accept();
}

void frmDatePrimarie2::ControlBorder(QWidget* shape, int16_t top, int16_t left, int16_t width, int16_t height) {
    shape->setGeometry(qRound(left / double(kTwipsPerPixel)), qRound(top / double(kTwipsPerPixel)),
                       qRound(width / double(kTwipsPerPixel)), qRound(height / double(kTwipsPerPixel)));
}

bool frmDatePrimarie2::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        const QPoint at = field->mapTo(this, QPoint(0, 0));
        ControlBorder(Border_Focus, int16_t(at.y() * kTwipsPerPixel - 20), int16_t(at.x() * kTwipsPerPixel - 20),
                      int16_t(field->width() * kTwipsPerPixel + 25), int16_t(field->height() * kTwipsPerPixel + 35));
        Border_Focus->show();
        Border_Focus->raise();
        setFieldColour(field, kFocusColour);
        ui::clearSelectionSoon(field);  // this dialog selects nothing on focus
        break;
    }
    case QEvent::FocusOut:
        Border_Focus->hide();
        setFieldColour(field, Qt::white);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && field != cboJudet) {
            focusNextChild();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDatePrimarie2::cmdOK_Click() { SaveDatePrimarie(); }

void frmDatePrimarie2::cmdCancel_Click() { reject(); }

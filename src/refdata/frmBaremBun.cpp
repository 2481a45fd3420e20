#include "refdata/frmBaremBun.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/Currency.h"
#include "platform/FocusConvention.h"
#include "platform/Ui.h"
#include "platform/Widgets.h"
#include "refdata/RefDataLinks.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The active year's key lives in one byte.
constexpr qint64 kMaxSchoolYearKey = 255;

// A stored number as the field shows it: no exponent, no trailing zeros.
QString numberText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

void refuseKey() {
    ui::MsgBox(QStringLiteral("Anul scolar nu a fost salvat: programul poate tine cel mult 255 de ani scolari."),
               ui::OKOnly, ui::Exclamation);
}

}  // namespace

frmBaremBun::frmBaremBun(ISchoolYearList* main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("frmBaremBun"));
    const QString caption = QStringLiteral("Nivel venit  si valoare tichet");
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblInfo = new QLabel(caption, this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont banner = lblInfo->font();
    banner.setBold(true);
    banner.setPointSizeF(12);
    lblInfo->setFont(banner);
    Label2 = new QLabel(QStringLiteral("Valori pentru anul scolar"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    // Only digits and the decimal point get in, also through the clipboard.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    const QString labels[3] = {QStringLiteral("Venit mediu maxim admis"), QStringLiteral("Valoare tichet"),
                               QStringLiteral("An Scolar Activ")};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        Txt[i] = new QLineEdit(this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        Txt[i]->setValidator(digits);
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(Txt[i], i, 1);
        if (i < 2) grid->addWidget(new QLabel(QStringLiteral("Lei"), this), i, 2);
    }
    Txt[2]->setMaxLength(4);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdOK);
    bottom->addStretch();
    bottom->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblInfo);
    top->addWidget(Label2);
    top->addLayout(grid);
    top->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &frmBaremBun::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBaremBun::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void frmBaremBun::Form_Load() {
    try {
        db::Recordset rs = BazaDate->query(QStringLiteral("SELECT * FROM AniScolari WHERE Activ <> 0"));
        if (rs.eof()) return;
        Txt[0]->setText(numberText(rs.number(QStringLiteral("Venit"))));
        Txt[1]->setText(numberText(rs.number(QStringLiteral("ValoareTichet"))));
        const QString year = rs.text(QStringLiteral("AnScolar"));
        Txt[2]->setText(year.left(4));
        Label2->setText(Label2->text() + " " + year);
    } catch (const db::DbError& e) {
        ShowErrorReport(e.number(), e.description(), e.source());
    }
}

bool frmBaremBun::ValidateBarem() {
    for (QLineEdit* t : Txt) {
        if (Val(t->text()) == 0) {
            ui::MsgBox(QStringLiteral("Introduceti date diferite de 0 (zero)"), ui::OKOnly);
            t->setFocus();
            return false;
        }
    }
    return true;
}

void frmBaremBun::cmdOK_Click() {
    if (!CheckCaleBD()) return;
    if (!ValidateBarem()) return;

    const QString typed = Txt[2]->text();
    // The year field reads as one number or not at all (two decimal points).
    if (typed.count(QLatin1Char('.')) > 1) {
        ShowErrorReport(13, QStringLiteral("Type mismatch"), ui::programTitle());
        return;
    }
    const int first = int(roundHalfEven(Val(typed)));
    const QString anScolar = typed + "-" + QString::number(first + 1);
    const double venit = Val(Txt[0]->text());
    const double valoare = Val(Txt[1]->text());

    try {
        db::Transaction tr(*BazaDate);
        db::Recordset rs = BazaDate->openTable(QStringLiteral("AniScolari"), QStringLiteral("AnScolar = ?"), {anScolar});
        qint64 key = 0;
        if (rs.eof()) {
            const QVariant nr = BazaDate->scalar(QStringLiteral("SELECT MAX(AnScolarID) AS Nr FROM AniScolari"));
            key = nr.isNull() ? 1 : nr.toLongLong() + 1;
            if (key > kMaxSchoolYearKey) {
                refuseKey();
                return;
            }
            BazaDate->exec(QStringLiteral("UPDATE AniScolari SET Activ = 0"));
            rs.AddNew();
            rs.setValue(QStringLiteral("AnScolarID"), key);
        } else {
            key = rs.integer(QStringLiteral("AnScolarID"));
            if (key > kMaxSchoolYearKey) {
                refuseKey();
                return;
            }
            BazaDate->exec(QStringLiteral("UPDATE AniScolari SET Activ = 0"));
            rs.Edit();
        }
        rs.setValue(QStringLiteral("AnScolar"), anScolar);
        rs.setValue(QStringLiteral("Venit"), venit);
        rs.setValue(QStringLiteral("ValoareTichet"), valoare);
        rs.setValue(QStringLiteral("Activ"), true);
        rs.Update();
        tr.commit();
        // Only a committed year becomes the program's active one.
        AnScolarIDActiv = uint8_t(key);
        AnScolarActiv = anScolar;
    } catch (const db::DbError& e) {
        ShowErrorReport(e.number(), e.description(), e.source());
        return;
    }
    if (main_) main_->IncarcaComboData();
    accept();
}

void frmBaremBun::cmdCancel_Click() { reject(); }

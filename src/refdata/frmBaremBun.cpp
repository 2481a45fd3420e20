#include "refdata/frmBaremBun.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/Currency.h"
#include "platform/Error.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "refdata/AniScolari.h"
#include "refdata/RefDataLinks.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <limits>

namespace {

const char* const kLabels[3] = {"Venit mediu maxim admis", "Valoare tichet", "An Scolar Activ"};
const char* const kHeading = "Valori pentru anul scolar";
const int kAmountLength = int(Currency::fromRaw(std::numeric_limits<int64_t>::max()).toString().size());

QString zeroMessage() { return QStringLiteral("Introduceti date diferite de 0 (zero)"); }

// A stored number as the field shows it: every digit it needs, never an exponent, so that a
// threshold of 1234567890123456 reads as typed.
QString plainNumber(double v) {
    if (v == 0) return QStringLiteral("0");  // also -0
    char buf[400];  // the longest double in fixed notation has some 330 characters
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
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
    Label2 = new QLabel(QString::fromLatin1(kHeading), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        Txt[i] = new QLineEdit(this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        // Only digits and the decimal separator get in, also through the clipboard: an amount
        // (its separator a comma or a point) no longer than the largest the money type holds,
        // the year four characters.
        if (i == 2) ui::acceptOnly(Txt[i], QStringLiteral("0123456789."), 4);
        else ui::acceptAmount(Txt[i], kAmountLength);
        grid->addWidget(new QLabel(QString::fromLatin1(kLabels[i]), this), i, 0);
        grid->addWidget(Txt[i], i, 1);
        if (i < 2) grid->addWidget(new QLabel(QStringLiteral("Lei"), this), i, 2);
    }

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);

    auto* bottom = ui::okCancelRow(cmdOK, cmdCancel);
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
    ui::guarded([&] {
        // Everything is read before a field changes, so a failure leaves the fields empty.
        const std::optional<AnScolarCitit> activ = CitesteAnScolarActiv(*BazaDate);
        if (!activ) return;
        Shown shown[2];
        const std::optional<double> values[2] = {activ->venit, activ->valoare};
        for (int i = 0; i < 2; ++i)
            if (values[i]) shown[i] = {plainNumber(*values[i]), *values[i]};
        const QString& year = activ->anScolar;
        for (int i = 0; i < 2; ++i) {
            shown_[i] = shown[i];
            Txt[i]->setText(shown[i].text);
        }
        Txt[2]->setText(year.left(4));
        Label2->setText(QString::fromLatin1(kHeading) + " " + year);
    });
}

bool frmBaremBun::ValidateBarem() {
    for (QLineEdit* t : Txt) {
        // An amount's decimal comma stands for the point.
        QString text = t->text();
        if (t != Txt[2]) text.replace(QLatin1Char(','), QLatin1Char('.'));
        if (Val(text) == 0) {
            ui::MsgBox(zeroMessage(), ui::OKOnly);
            t->setFocus();
            return false;
        }
    }
    return true;
}

bool frmBaremBun::readAmount(int i, double& out) {
    const QString text = Txt[i]->text();
    if (shown_[i].value && text == shown_[i].text) {
        out = *shown_[i].value;
        return true;
    }
    // A typed amount is read exactly, in the money type's four decimals.
    Currency amount;
    QString message;
    switch (Currency::parse(text, amount)) {
    case Currency::Parse::Ok:
        if (amount != Currency()) {
            out = amount.toDouble();
            return true;
        }
        message = zeroMessage();  // non-zero only past the fourth decimal
        break;
    case Currency::Parse::Invalid:
        message = QStringLiteral("Valoarea %1 din campul %2 nu este un numar: se accepta cifre si cel mult un separator zecimal (virgula sau punct).")
                      .arg(text, QString::fromLatin1(kLabels[i]));
        break;
    case Currency::Parse::OutOfRange:
        message = QStringLiteral("Valoarea %1 din campul %2 este prea mare: cel mult %3 lei.")
                      .arg(text, QString::fromLatin1(kLabels[i]),
                           Currency::fromRaw(std::numeric_limits<int64_t>::max()).toString());
        break;
    }
    ui::MsgBox(message, ui::OKOnly, ui::Exclamation);
    Txt[i]->setFocus();
    return false;
}

void frmBaremBun::cmdOK_Click() {
    bool saved = false;
    ui::guarded([&] {
        if (!CheckCaleBD()) return;
        if (!ValidateBarem()) return;

        const QString typed = Txt[2]->text();
        // The year field reads as one number or not at all (two decimal points).
        if (typed.count(QLatin1Char('.')) > 1) throw AppError(13, QStringLiteral("Type mismatch"), ui::programTitle());
        const int first = int(roundHalfEven(Val(typed)));
        const QString anScolar = typed + "-" + QString::number(first + 1);
        double venit = 0;
        double valoare = 0;
        if (!readAmount(0, venit) || !readAmount(1, valoare)) return;

        const qint64 key = SalveazaAnScolarActiv(*BazaDate, anScolar, venit, valoare);
        if (key == 0) {
            refuseKey();
            return;
        }
        // Only a committed year becomes the program's active one.
        AnScolarIDActiv = uint8_t(key);
        AnScolarActiv = anScolar;
        if (main_) main_->IncarcaComboData();
        saved = true;
    });
    if (saved) accept();
}

void frmBaremBun::cmdCancel_Click() { reject(); }

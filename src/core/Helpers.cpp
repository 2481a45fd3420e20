/*
 * Reads leading numbers from text, checks that the database file can be reached, pads small
 * numbers, formats amounts, adjusts letter case, acts out two key sequences on the focused widget,
 * and creates the export application object that AppWord chooses. CreateExportApp goes through a
 * replaceable factory slot, which useExportAppFactory overrides; when the slot holds no function,
 * or the function gives null, creation counts as failed.
 */
#include "core/Helpers.h"

#include "core/Globals.h"
#include "core/Seams.h"
#include "platform/Currency.h"
#include "platform/Error.h"
#include "platform/IniFileHelper.h"
#include "ui/Ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <exception>

namespace {

seam::Slot<std::function<ExportApp*(const QString&)>>& exportAppFactory() {
    static seam::Slot<std::function<ExportApp*(const QString&)>> factory;
    return factory;
}

// Automation's "Automation error", for a failure other than a class that cannot be created.
constexpr int kAutomationError = 440;

}  // namespace

double Val(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digit, so "+", "." and "-." all give 0.
    if (!digits) return 0;
    // The C locale reads "." as the decimal point whatever the regional settings.
    return QLocale::c().toDouble(number);
}

int64_t ValInRange(const QString& text, int64_t lo, int64_t hi) {
    // Rounding is half to even: "2.5" gives 2, "3.5" gives 4, "-2.5" gives -2.
    const double v = roundHalfEven(Val(text));
    // A non-finite value or one outside [lo, hi] gives 0, so 0 cannot tell an out-of-range text
    // from a real zero.
    if (!std::isfinite(v) || v < double(lo) || v > double(hi)) return 0;
    return int64_t(v);
}

bool CheckCaleBD() {
    switch (IniFileHelper().FileStatus(CaleBD + "/" + NumeBD)) {
    case IniFileHelper::Present:
        return true;
    case IniFileHelper::Absent:
        ui::MsgBox(QStringLiteral("Baza de date nu a fost gasita. Probabil nu functioneaza reteaua. Verificati!"));
        return false;
    case IniFileHelper::Unreachable:
        ui::MsgBox(QStringLiteral("Locatia bazei de date nu e corecta. Probabil nu functioneaza reteaua. Verificati!"));
        return false;
    default:
        return false;
    }
}

QString PadTwoDigits(int16_t n) {
    const QString s = QString::number(n);
    // Only the length of the decimal text counts, so -5, two characters, comes back as "-5".
    if (s.size() == 1) return QStringLiteral("0") + s;
    if (s.size() == 2) return s;
    return QString();
}

QString FormatSuma(Currency v) {
    // The amount's own decimals, never fewer than two.
    const QString text = v.toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // "12.345" has its point at 2 of 6 characters, so 3 decimals and it is kept; "12.5" has 1 and
    // is rewritten by toFixed(2).
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    return decimals >= 2 ? text : v.toFixed(2);
}

QString CapitalizeFirst(const QString& s) {
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1);
}

QString ProperCaseFirst(const QString& s) {
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1).toLower();
}

// `wait` is ignored; any key text other than the two below does nothing.
void SendKeysToFocus(const QString& keys, bool /*wait*/) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    if (keys.compare(QLatin1String("{Home}+{End}"), Qt::CaseInsensitive) == 0) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (keys.compare(QLatin1String("{tab}"), Qt::CaseInsensitive) == 0) {
        // To the window: a date picker would take Tab for a move to its next section.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w->window(), &press);
    }
}

seam::Restore core::testing::useExportAppFactory(std::function<ExportApp*(const QString& className)> factory) {
    return exportAppFactory().override(std::move(factory));
}

bool CreateExportApp(ExportApp*& app) {
    QString className;
    // AppWord 3, 0 or any unlisted value needs no object: true, with `app` untouched.
    switch (AppWord) {
    case 1: className = QStringLiteral("Excel.Application"); break;
    case 2:
        ui::MsgBox(QStringLiteral("Exportul nu functioneaza deocamdata pt OpenOffice"), ui::OKOnly);
        return false;
    case 4: className = QStringLiteral("et.Application"); break;
    case 5: className = QStringLiteral("Ket.Application"); break;
    default: return true;
    }
    try {
        // An exception from the factory is reported as automation error 440; a null result means
        // the class cannot be created.
        ExportApp* created = *exportAppFactory() ? (*exportAppFactory())(className) : nullptr;
        if (!created) {
            // The class cannot be created (automation error 429).
            ui::MsgBox(QStringLiteral("Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!"),
                       ui::OKOnly);
            return false;
        }
        app = created;
        return true;
    } catch (const std::exception& e) {
        ui::ShowError(kAutomationError, errorText(e), QStringLiteral("CreateExportApp"));
        return false;
    }
}

/*
 * Checks a 13-digit CNP in order: length, digits only, month, day, county code and control digit.
 * Each failure can show its reason in a message box before returning false. The other functions
 * read the sex and birth date from the CNP's positions, compute an age in whole years, and compute
 * the control digit that the validation compares with the last character.
 */
#include "core/Cnp.h"

#include "core/Helpers.h"
#include "ui/Ui.h"

namespace {

int numberAt(const QString& cnp, int pos, int len) {
    return int(Val(cnp.mid(pos, len)));
}

// Always returns false, so a check can end with `return fail(...)`.
bool fail(bool showMessage, const QString& reason) {
    if (showMessage)
        ui::MsgBox(QStringLiteral("CNP invalid.") + "\n" + reason, ui::OKOnly, ui::NoIcon, QStringLiteral("CNP"));
    return false;
}

}  // namespace

// True only for a one-character string holding '0' to '9'.
bool IsDigitChar(const QString& s) {
    return s.size() == 1 && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9');
}

// Both bounds are inclusive.
bool IsValueInRange(const QString& text, double min, double max) {
    const double v = Val(text);
    return v >= min && v <= max;
}

bool ValidateCNP(const QString& cnp, bool showMessage) {
    // The length check comes first, so the later mid() calls and cnp[12] stay inside the string.
    if (cnp.size() != 13) return fail(showMessage, QStringLiteral("Nr caractere insuficiente"));
    for (int i = 0; i < cnp.size(); ++i)
        if (!IsDigitChar(cnp.mid(i, 1)))
            return fail(showMessage, QStringLiteral("Codul numeric personal nu este un numar"));

    const QString month = cnp.mid(3, 2);
    if (!IsValueInRange(month, 1, 12))
        return fail(showMessage, QStringLiteral("LUNA nasterii din CNP nu este una valida."));

    // February allows 29 whatever the year.
    int maxDay = 31;
    // For example, month "04" gives maxDay 30, "02" gives 29, and "07" keeps 31.
    switch (int(Val(month))) {
    case 2: maxDay = 29; break;
    case 4: case 6: case 9: case 11: maxDay = 30; break;
    default: break;
    }
    if (!IsValueInRange(cnp.mid(5, 2), 1, maxDay))
        return fail(showMessage, QStringLiteral("ZIUA nasterii din CNP nu este una valida."));

    const QString countyWrong = QStringLiteral("CNP-ul e posibil sa aiba codul judetului incorect.");
    // Positions 7 and 8 hold the county. 1 to 47, 51, 52 and 99 pass; for example, "48" is
    // rejected.
    const int county = numberAt(cnp, 7, 2);
    if (!(IsValueInRange(cnp.mid(7, 2), 1, 47) || county == 51 || county == 52 || county == 99))
        return fail(showMessage, countyWrong);

    // A wrong control digit is reported with the county text, as the office has always seen it.
    if (CnpControlDigit(cnp) != cnp[12].digitValue()) return fail(showMessage, countyWrong);
    return true;
}

// '1' or '5' gives "m" and '2' or '6' gives "f". Anything else, including 3, 4, 7, 8 and 9, gives
// "n".
QString GetSexFromCNP(const QString& cnp) {
    if (cnp.isEmpty()) return QStringLiteral("n");
    switch (cnp[0].unicode()) {
    case '1': case '5': return QStringLiteral("m");
    case '2': case '6': return QStringLiteral("f");
    default: return QStringLiteral("n");
    }
}

QDate GetBirthDateFromCNP(const QString& cnp) {
    // 1/2 and 5/6 carry the century. 3/4 mean born in the 1800s. 7/8/9 (foreign residents)
    // and anything else carry no century; 1900 is the likelier one for a living person.
    int century = 1900;
    switch (cnp.isEmpty() ? 0 : cnp[0].unicode()) {
    case '3': case '4': century = 1800; break;
    case '5': case '6': century = 2000; break;
    default: break;
    }
    // For example, "5030215…" gives century 2000, year 2003, month 2 and day 15.
    const int year = century + numberAt(cnp, 1, 2);
    const int month = numberAt(cnp, 3, 2);
    const int day = numberAt(cnp, 5, 2);
    // Month and day overflow carry into the next month or year (29.02 of a common year is 1 March).
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// An invalid birth date shows one of two messages, chosen by whether `code` is empty, and returns
// 0.
uint8_t ComputeVarsta(const QDate& ref, const QDate& birth, const QString& code) {
    if (!birth.isValid()) {
        ui::MsgBox(code.isEmpty() ? QStringLiteral("Nu s-a transmis Data Nasterii")
                                  : QStringLiteral("Partea asta nu e facuta inca!"));
        return 0;
    }
    // Birth 2010-05-01 with ref 2020-03-10 gives 10, and then 9 because month 3 < 5.
    int age = ref.year() - birth.year();
    if (ref.month() < birth.month()) --age;
    // A birth after the reference gives 0, and large ages are capped at 255 to fit uint8_t.
    if (age < 0) return 0;
    return uint8_t(qMin(age, 255));
}

// Each of the first 12 digits is multiplied by its weight and the sum is taken mod 11. For
// example, "100000000000" gives 1×2 = 2, and a remainder of 10 becomes 1.
int CnpControlDigit(const QString& first12) {
    static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    // Stops at the end of a shorter string, so missing digits add nothing to the sum.
    for (int i = 0; i < 12 && i < first12.size(); ++i) sum += first12[i].digitValue() * weights[i];
    const int control = sum % 11;
    return control == 10 ? 1 : control;
}

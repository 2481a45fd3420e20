#pragma once
// Small shared helpers that windows of every kind call.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

#include "platform/Currency.h"

class QWidget;

// The number a text begins with: optional blanks and sign, digits, at most one "." as decimal
// point; reading stops at the first character that cannot continue the number; 0 when none.
double Val(const QString& text);
// Val rounded half to even and kept within [lo, hi]; a value outside reads as 0.
int64_t ValInRange(const QString& text, int64_t lo, int64_t hi);

// True when the database file (CaleBD + "/" + NumeBD) can be reached; otherwise a message.
bool CheckCaleBD();
// 7 -> "07", 12 -> "12", 100 or -10 -> "".
QString PadTwoDigits(int16_t n);
// An amount with at least two decimals and "." whatever the locale: 12 -> "12.00",
// 12.5 -> "12.50", 12.345 -> "12.345", -3 -> "-3.00".
QString FormatSuma(Currency v);
// First character upper case, the rest unchanged.
QString CapitalizeFirst(const QString& s);
// First character upper case, the rest lower case; "" stays "".
QString ProperCaseFirst(const QString& s);
// "{Home}+{End}" selects the whole text of the focused field; "{tab}" moves the focus on.
void SendKeysToFocus(const QString& keys, bool wait = false);

// The office program that opens exported files, as chosen by AppWord.
class ExportApp {
public:
    virtual ~ExportApp() = default;
    virtual QString name() const = 0;
};
// True when the caller may go on; `app` receives the application object for AppWord 1, 4 and 5
// and is left as it was for 3.
bool CreateExportApp(ExportApp*& app);

// Helpers over the request editor's member list (any element type held in a QVector).
template <class T> bool IsMembriiArrayAllocated(const QVector<T>& a) { return !a.isEmpty(); }
template <class T> bool IsAdeverinteArrayAllocated(const QVector<T>& a) { return !a.isEmpty(); }
template <class T> int16_t CountArrayItems(const QVector<T>& a) { return int16_t(a.size()); }
template <class T> bool RemoveArrayItem(QVector<T>& a, uint8_t index) {
    if (index >= a.size()) return false;
    a.removeAt(index);
    return true;
}
template <class T> void ClearArray(QVector<T>& a) { a.clear(); }

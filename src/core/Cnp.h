#pragma once
// The personal numeric code (CNP): validation and what can be read from it.
#include <QDate>
#include <QString>
#include <cstdint>

// True when the code passes every check; on failure, with `showMessage`, tells the reason.
bool ValidateCNP(const QString& cnp, bool showMessage);
// The control digit of a code from its first twelve digits.
int CnpControlDigit(const QString& first12);
// "m", "f" or "n" (unknown) from the first digit.
QString GetSexFromCNP(const QString& cnp);
// The birth date; day and month overflow carry over, so the result is always a valid date.
QDate GetBirthDateFromCNP(const QString& cnp);
// Whole years from `birth` to `ref`, comparing only year and month; 0 to 255.
// A null birth date shows a message and gives 0.
uint8_t ComputeVarsta(const QDate& ref, const QDate& birth, const QString& code);

// Exactly one character from "0" to "9".
bool IsDigitChar(const QString& s);
// The number the text begins with lies within [min, max].
bool IsValueInRange(const QString& text, double min, double max);

#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <cstdint>

// Fixed-point money with four decimals, as the office's amounts are kept.
// Every rounding (from double, division, fewer decimals shown) goes half to even.
// Arithmetic is checked: a result outside the range is error 6 "Overflow", a division by
// zero error 11 "Division by zero", both as AppError, so a handler's guard shows them.
class Currency {
public:
    static constexpr int kDecimals = 4;
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    // The nearest amount; outside the range (or not finite) is an overflow.
    static Currency fromDouble(double v);
    static Currency fromInt(int64_t v) { return fromRaw(v) * kScale; }

    // How a typed amount reads.
    enum class Parse { Ok, Invalid, OutOfRange };
    // A typed amount: optional blanks around it, an optional sign, digits with at most one
    // decimal separator ("." or ",", as the clerk types either) and at least one digit.
    // Decimals past the fourth round half to even. Grouping, exponents, "nan", "inf" and any
    // other character make it Invalid. `out` is set only for Ok.
    static Parse parse(QStringView text, Currency& out);

    constexpr int64_t raw() const { return raw_; }
    // The double nearest to the amount.
    double toDouble() const;
    // Plain decimal text with "." and no trailing zeros beyond what is needed ("12.5", "3").
    QString toString() const;
    // Exactly `decimals` decimals (0 to 4; fewer than four round half to even) after
    // `separator`, no grouping, whatever the locale: 1234.5 with 2 gives "1234.50".
    QString toFixed(int decimals, QChar separator = QLatin1Char('.')) const;

    // The amount times num / den, rounded once, half to even: a rate such as a share or an
    // increase in percent keeps its exactness.
    Currency mulDiv(int64_t num, int64_t den) const;

    friend Currency operator+(Currency a, Currency b) {
        int64_t r;
        if (__builtin_add_overflow(a.raw_, b.raw_, &r)) overflow();
        return fromRaw(r);
    }
    friend Currency operator-(Currency a, Currency b) {
        int64_t r;
        if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) overflow();
        return fromRaw(r);
    }
    friend Currency operator-(Currency a) { return Currency() - a; }
    friend Currency operator*(Currency a, int64_t n) {
        int64_t r;
        if (__builtin_mul_overflow(a.raw_, n, &r)) overflow();
        return fromRaw(r);
    }
    friend Currency operator*(int64_t n, Currency a) { return a * n; }
    // Rounded half to even to four decimals: 10 / 3 is 3.3333, 0.0005 / 10 is 0.0000.
    friend Currency operator/(Currency a, int64_t n) { return a.mulDiv(1, n); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    [[noreturn]] static void overflow();
    int64_t raw_ = 0;
};

// Rounds half to even to a whole number, the way the office's amounts are rounded.
double roundHalfEven(double v);

Q_DECLARE_METATYPE(Currency)

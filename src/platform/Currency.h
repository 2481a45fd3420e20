#pragma once
#include <QMetaType>
#include <QString>
#include <cstdint>

// Fixed-point money with four decimals, as the office's amounts are kept.
// Conversions from double round half to even.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static Currency fromDouble(double v);
    static constexpr Currency fromInt(int64_t v) { return fromRaw(v * 10000); }

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / 10000.0; }
    // Plain decimal text with "." and no trailing zeros beyond what is needed ("12.5", "3").
    QString toString() const;

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.raw_ + b.raw_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.raw_ - b.raw_); }
    friend constexpr Currency operator*(Currency a, int64_t n) { return fromRaw(a.raw_ * n); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    int64_t raw_ = 0;
};

// Rounds half to even to a whole number, the way the office's amounts are rounded.
double roundHalfEven(double v);

Q_DECLARE_METATYPE(Currency)

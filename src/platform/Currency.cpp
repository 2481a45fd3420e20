#include "platform/Currency.h"

#include "platform/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Wide enough for any product of an amount and a 64-bit integer.
__extension__ typedef __int128 Wide;

constexpr int kDivisionByZero = 11;
// Magnitudes of the ends of the range: the negative end is one unit further out.
constexpr uint64_t kMaxPositive = uint64_t(std::numeric_limits<int64_t>::max());
constexpr uint64_t kMaxNegative = kMaxPositive + 1;

const QString& source() {
    static const QString s = QStringLiteral("Currency");
    return s;
}

uint64_t pow10(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The signed value of a magnitude known to fit; modular conversion covers the negative end.
int64_t withSign(uint64_t mag, bool negative) { return negative ? int64_t(uint64_t(0) - mag) : int64_t(mag); }

// Rounds half to even at `decimals` places, judging the half on the shortest decimal text of
// the double: 0.00015 is meant as a half although its binary value lies just below it.
// Returns the magnitude scaled by 10^decimals; |v| * 10^decimals must stay below 1.8e19.
uint64_t roundMagnitude(double v, int decimals, bool& negative) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    const char* p = buf;
    const char* end = res.ptr;
    negative = *p == '-';
    if (negative) ++p;
    uint64_t scaled = 0;
    for (; p < end && *p != '.'; ++p) scaled = scaled * 10 + uint64_t(*p - '0');
    if (p < end) ++p;  // the point
    for (int i = 0; i < decimals; ++i) {
        scaled = scaled * 10;
        if (p < end) scaled += uint64_t(*p++ - '0');
    }
    bool up = false;
    if (p < end) {
        if (*p > '5') {
            up = true;
        } else if (*p == '5') {
            const bool exactHalf = std::all_of(p + 1, end, [](char c) { return c == '0'; });
            up = !exactHalf || (scaled % 2 != 0);
        }
    }
    if (up) ++scaled;
    if (scaled == 0) negative = false;
    return scaled;
}

}  // namespace

void Currency::overflow() { throw AppError(6, QStringLiteral("Overflow"), source()); }

Currency Currency::fromDouble(double v) {
    // Past this no double lies inside the range (they are 0.125 apart here).
    if (!std::isfinite(v) || std::fabs(v) >= 922337203685478.0) overflow();
    bool negative = false;
    const uint64_t mag = roundMagnitude(v, kDecimals, negative);
    if (mag > (negative ? kMaxNegative : kMaxPositive)) overflow();
    return fromRaw(withSign(mag, negative));
}

Currency::Parse Currency::parse(QStringView text, Currency& out) {
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');

    // The magnitude in ten-thousandths; past 2^64 it is too large whatever follows.
    uint64_t mag = 0;
    bool tooLarge = false;
    bool separator = false;
    int digits = 0;
    int decimals = 0;
    int nextDigit = 0;        // the fifth decimal, which decides the rounding
    bool restNonZero = false;  // any non-zero decimal after the fifth
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int d = c.unicode() - '0';
            ++digits;
            if (!separator || decimals < kDecimals) {
                if (__builtin_mul_overflow(mag, uint64_t(10), &mag) || __builtin_add_overflow(mag, uint64_t(d), &mag))
                    tooLarge = true;
                if (separator) ++decimals;
            } else if (decimals++ == kDecimals) {
                nextDigit = d;
            } else if (d != 0) {
                restNonZero = true;
            }
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !separator) {
            separator = true;
        } else {
            return Parse::Invalid;
        }
    }
    if (digits == 0) return Parse::Invalid;
    if (tooLarge) return Parse::OutOfRange;

    for (int k = std::min(decimals, kDecimals); k < kDecimals; ++k)
        if (__builtin_mul_overflow(mag, uint64_t(10), &mag)) return Parse::OutOfRange;
    if (nextDigit > 5 || (nextDigit == 5 && (restNonZero || mag % 2 != 0)))
        if (__builtin_add_overflow(mag, uint64_t(1), &mag)) return Parse::OutOfRange;
    if (mag > (negative ? kMaxNegative : kMaxPositive)) return Parse::OutOfRange;
    out = fromRaw(withSign(mag, negative && mag != 0));
    return Parse::Ok;
}

double Currency::toDouble() const {
    // Up to 2^53 both operands are exact and the division rounds once.
    constexpr int64_t exact = int64_t(1) << 53;
    if (raw_ >= -exact && raw_ <= exact) return double(raw_) / double(kScale);
    const QByteArray text = toString().toLatin1();
    double v = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), v);
    return v;
}

QString Currency::toString() const {
    const bool negative = raw_ < 0;
    // Unsigned so that the most negative value does not overflow.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    QString s = QString::number(mag / kScale);
    uint64_t frac = mag % kScale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, kDecimals, 10, QChar('0'));
        while (f.endsWith(QChar('0'))) f.chop(1);
        s += QChar('.') + f;
    }
    return negative ? QChar('-') + s : s;
}

QString Currency::toFixed(int decimals, QChar separator) const {
    decimals = std::clamp(decimals, 0, kDecimals);
    const bool negative = raw_ < 0;
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    // Dropped decimals round half to even; the magnitude stays far below 2^64.
    const uint64_t unit = pow10(kDecimals - decimals);
    uint64_t q = mag / unit;
    const uint64_t r = mag % unit;
    if (r * 2 > unit || (r * 2 == unit && q % 2 != 0)) ++q;
    const uint64_t whole = pow10(decimals);
    QString s = QString::number(q / whole);
    if (decimals > 0) s += separator + QStringLiteral("%1").arg(q % whole, decimals, 10, QChar('0'));
    // An amount that rounds to zero shows no sign.
    return negative && q != 0 ? QChar('-') + s : s;
}

Currency Currency::mulDiv(int64_t num, int64_t den) const {
    if (den == 0) throw AppError(kDivisionByZero, QStringLiteral("Division by zero"), source());
    const Wide p = Wide(raw_) * num;
    Wide q = p / den;
    const Wide r = p % den;
    const Wide twiceRest = 2 * (r < 0 ? -r : r);
    const Wide absDen = den < 0 ? -Wide(den) : Wide(den);
    if (twiceRest > absDen || (twiceRest == absDen && q % 2 != 0)) q += (p < 0) != (den < 0) ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min()) overflow();
    return fromRaw(int64_t(q));
}

double roundHalfEven(double v) {
    // Beyond 2^52 every double is already whole.
    if (!std::isfinite(v) || std::fabs(v) >= 4503599627370496.0) return v;
    bool negative = false;
    const double r = double(roundMagnitude(v, 0, negative));
    return negative ? -r : r;  // no negative zero: a zero magnitude is never negative
}

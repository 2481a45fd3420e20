#include "platform/Currency.h"

#include "platform/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Rounds half to even at `decimals` places, judging the half on the shortest decimal text of
// the double: 0.00015 is meant as a half although its binary value lies just below it.
// Returns the rounded value scaled by 10^decimals.
int64_t roundDecimal(double v, int decimals) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    const char* p = buf;
    const char* end = res.ptr;
    const bool negative = *p == '-';
    if (negative) ++p;
    int64_t scaled = 0;
    for (; p < end && *p != '.'; ++p) scaled = scaled * 10 + (*p - '0');
    if (p < end) ++p;  // the point
    for (int i = 0; i < decimals; ++i) {
        scaled = scaled * 10;
        if (p < end) scaled += *p++ - '0';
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
    return negative ? -scaled : scaled;
}

}  // namespace

Currency Currency::fromDouble(double v) {
    // The range of the older engine's currency type.
    if (!std::isfinite(v) || std::fabs(v) >= 922337203685477.0)
        throw AppError(6, QStringLiteral("Overflow"), QStringLiteral("Currency"));
    return fromRaw(roundDecimal(v, 4));
}

QString Currency::toString() const {
    const bool negative = raw_ < 0;
    // Unsigned so that the most negative value does not overflow.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    QString s = QString::number(mag / 10000);
    uint64_t frac = mag % 10000;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QChar('0'));
        while (f.endsWith(QChar('0'))) f.chop(1);
        s += QChar('.') + f;
    }
    return negative ? QChar('-') + s : s;
}

double roundHalfEven(double v) {
    // Beyond 2^52 every double is already whole.
    if (!std::isfinite(v) || std::fabs(v) >= 4503599627370496.0) return v;
    const double r = double(roundDecimal(v, 0));
    return r == 0 ? 0.0 : r;  // no negative zero
}

// The one date reader: a date column's value in whatever shape it is stored, for the record
// sets and, through the SQL function readdate, for the statements that compare or pick dates.
#include "db/Db.h"

#include "db/DbInternal.h"

#include <sqlite3.h>

#include <cmath>
#include <type_traits>

namespace db {

namespace {

// The value of `n` ASCII digits at `p`; -1 when one of them is no digit.
template <typename C>
int asciiNumber(const C* p, qsizetype n) {
    int v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<std::make_unsigned_t<C>>(p[i]);
        if (c < '0' || c > '9') return -1;
        v = v * 10 + int(c - '0');
    }
    return v;
}

// How many ASCII digits, at most `most`, begin at `from`.
qsizetype digitRun(QStringView t, qsizetype from, qsizetype most) {
    qsizetype n = 0;
    while (n < most && from + n < t.size() && t[from + n] >= u'0' && t[from + n] <= u'9') ++n;
    return n;
}

int numberAt(QStringView t, qsizetype from, qsizetype n) { return asciiNumber(t.utf16() + from, n); }

struct OwnShape {
    int year = 0, month = 0, day = 0;
    int hour = -1, minute = 0, second = 0;  // hour -1: no time
};

// The program's own shape, "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" where a time is kept: nearly
// every stored date has it, and a list reads thousands at once, so it is read by hand. False for
// any other text (`p` holds `n` code units, UTF-8 or UTF-16). `sign` -1: a year before Christ.
template <typename C>
bool readOwnShape(const C* p, qsizetype n, OwnShape& out, int sign = 1) {
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-') return false;
    out.year = asciiNumber(p, 4);
    out.month = asciiNumber(p + 5, 2);
    out.day = asciiNumber(p + 8, 2);
    if (out.year < 0 || out.month < 0 || out.day < 0) return false;
    out.year *= sign;
    if (!QDate::isValid(out.year, out.month, out.day)) return false;
    if (n == 10) {
        out.hour = -1;
        return true;
    }
    if (p[10] != ' ' || p[13] != ':' || p[16] != ':') return false;
    out.hour = asciiNumber(p + 11, 2);
    out.minute = asciiNumber(p + 14, 2);
    out.second = asciiNumber(p + 17, 2);
    return out.hour >= 0 && out.minute >= 0 && out.second >= 0 && QTime::isValid(out.hour, out.minute, out.second);
}

QVariant fromOwnShape(const OwnShape& s) {
    const QDate d(s.year, s.month, s.day);
    if (s.hour < 0) return d;
    return QDateTime(d, QTime(s.hour, s.minute, s.second));
}

// The older engine's day number: whole days from the zero date, the fraction the time of day
// (taken without its sign, as that engine does for days before the zero date).
QVariant fromDayNumber(double n) {
    if (!std::isfinite(n) || std::fabs(n) > 3e6) return {};
    const double whole = std::trunc(n);
    const QDate d = zeroDate().addDays(qint64(whole));
    if (!d.isValid() || d.year() > 9999) return {};
    const qint64 seconds = qint64(std::llround(std::fabs(n - whole) * 86400));
    if (seconds == 0) return d;
    return QDateTime(d, QTime(0, 0)).addSecs(qMin<qint64>(seconds, 86399));
}

// A time of day making up the whole of `t` from `from` on: hours of one or two digits, two of
// minutes, and optionally two of seconds (`fraction`: then also a fraction, dropped). An
// invalid QTime when there is none or it is out of range.
QTime timeAt(QStringView t, qsizetype from, bool fraction) {
    const qsizetype h = digitRun(t, from, 2);
    qsizetype i = from + h;
    if (h == 0 || i >= t.size() || t[i] != u':' || digitRun(t, i + 1, 2) != 2) return {};
    const int hour = numberAt(t, from, h);
    const int minute = numberAt(t, i + 1, 2);
    int second = 0;
    i += 3;
    if (i < t.size() && t[i] == u':') {
        if (digitRun(t, i + 1, 2) != 2) return {};
        second = numberAt(t, i + 1, 2);
        i += 3;
        if (fraction && i < t.size() && t[i] == u'.') {
            const qsizetype f = digitRun(t, i + 1, t.size());
            if (f == 0) return {};
            i += 1 + f;
        }
    }
    if (i != t.size() || !QTime::isValid(hour, minute, second)) return {};
    return QTime(hour, minute, second);
}

// Four digits of year, then month and day: each of two digits after any punctuation
// ("2015/09/08", "2015.09.08", read so before, whatever followed them), or of one or two after
// '-' ("2014-9-8"); after them nothing, or a time after ' ' or 'T'.
QVariant isoDate(QStringView t) {
    if (t.size() < 8 || numberAt(t, 0, 4) < 0) return {};
    const qsizetype m = digitRun(t, 5, 2);
    const qsizetype sep2 = 5 + m;
    if (m == 0 || sep2 >= t.size()) return {};
    const qsizetype d = digitRun(t, sep2 + 1, 2);
    const qsizetype rest = sep2 + 1 + d;
    if (d == 0) return {};
    const bool anyPunctuation = m == 2 && d == 2 && t[4].isPunct() && t[sep2].isPunct();
    const bool dashes = t[4] == u'-' && t[sep2] == u'-';
    if (!anyPunctuation && !dashes) return {};
    const QDate date(numberAt(t, 0, 4), numberAt(t, 5, m), numberAt(t, sep2 + 1, d));
    if (!date.isValid()) return {};
    if (rest == t.size()) return date;
    if (t[rest] == u' ' || t[rest] == u'T') {
        const QTime time = timeAt(t, rest + 1, true);
        if (time.isValid()) return QDateTime(date, time);
    }
    return anyPunctuation ? QVariant(date) : QVariant();
}

// "dd.mm.yyyy", day and month of one or two digits, optionally blanks and a time.
QVariant dottedDate(QStringView t) {
    const qsizetype d = digitRun(t, 0, 2);
    if (d == 0 || d >= t.size() || t[d] != u'.') return {};
    const qsizetype m = digitRun(t, d + 1, 2);
    const qsizetype y = d + 1 + m;
    if (m == 0 || y >= t.size() || t[y] != u'.' || digitRun(t, y + 1, 4) != 4) return {};
    const QDate date(numberAt(t, y + 1, 4), numberAt(t, d + 1, m), numberAt(t, 0, d));
    const qsizetype rest = y + 5;
    if (!date.isValid()) return {};
    if (rest == t.size()) return date;
    qsizetype i = rest;
    while (i < t.size() && t[i] == u' ') ++i;
    if (i == rest) return {};
    const QTime time = timeAt(t, i, false);
    return time.isValid() ? QVariant(QDateTime(date, time)) : QVariant();
}

// The older engine's day number as text: digits, optionally a sign before and a fraction after.
QVariant dayNumberText(QStringView t) {
    const qsizetype sign = !t.isEmpty() && t[0] == u'-' ? 1 : 0;
    const qsizetype whole = digitRun(t, sign, t.size());
    qsizetype i = sign + whole;
    if (whole == 0) return {};
    if (i < t.size() && t[i] == u'.') {
        const qsizetype f = digitRun(t, i + 1, t.size());
        if (f == 0) return {};
        i += 1 + f;
    }
    if (i != t.size()) return {};
    return fromDayNumber(t.toDouble());
}

// A stored text: blank is no date (`blank` set), else the date it reads as, invalid when none.
QVariant dateFromText(QStringView text, bool& blank) {
    const QStringView t = text.trimmed();
    blank = t.isEmpty();
    if (blank) return {};
    OwnShape own;
    if (readOwnShape(t.utf16(), t.size(), own)) return fromOwnShape(own);
    // A minus before the year of a date with its time, read so before: a year before Christ.
    if (t.size() == 20 && t[0] == u'-' && readOwnShape(t.utf16() + 1, 19, own, -1)) return fromOwnShape(own);
    QVariant d = isoDate(t);
    if (!d.isValid()) d = dottedDate(t);
    if (!d.isValid()) d = dayNumberText(t);
    return d;
}

// The date as the program stores it: "yyyy-MM-dd", with " HH:mm:ss" when a time is kept.
QByteArray canonicalText(const QVariant& d) { return Database::toStorage(d).toString().toLatin1(); }

}  // namespace

QVariant readDate(const QVariant& stored, bool* readable) {
    if (readable) *readable = true;
    if (!stored.isValid() || stored.isNull()) return {};
    QVariant d;
    bool blank = false;
    switch (stored.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: d = stored; break;
    case QMetaType::QString: d = dateFromText(stored.toString(), blank); break;
    case QMetaType::Double:
    case QMetaType::Float: d = fromDayNumber(stored.toDouble()); break;
    default:
        if (detail::isIntegerValue(stored)) d = fromDayNumber(double(stored.toLongLong()));
        break;
    }
    if (readable) *readable = blank || d.isValid();
    return d;
}

namespace detail {

QVariant dateFromUtf8(const char* text, int bytes) {
    OwnShape own;
    if (readOwnShape(text, bytes, own)) return fromOwnShape(own);
    bool blank = false;
    return dateFromText(QString::fromUtf8(text, bytes), blank);
}

void readDateSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    QVariant d;
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int bytes = sqlite3_value_bytes(v);
        OwnShape own;
        // Stored in the program's own shape: the value is its own canonical text.
        if (readOwnShape(text, bytes, own)) {
            sqlite3_result_value(ctx, v);
            return;
        }
        d = dateFromUtf8(text, bytes);
        break;
    }
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: d = fromDayNumber(sqlite3_value_double(v)); break;
    default: break;
    }
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray text = canonicalText(d);
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace detail

}  // namespace db

#pragma once
// Helpers for checks on what a page drew on the recording surface.
#include "printform/PageDrivers.h"
#include "printform/RecordingSurface.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <optional>

namespace pagetest {

using printform::DrawCall;
using printform::RecordingSurface;

inline bool near(double a, double b, double tolerance = 1e-3) { return std::fabs(a - b) <= tolerance; }

// A row of an expected-text file: position of the text line's top-left corner and the text.
struct ExpectedText {
    double x, top;
    QString text;
};

inline QList<ExpectedText> readExpected(const QString& path) {
    QList<ExpectedText> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != 3) continue;
        rows.append({cols[0].toDouble(), cols[1].toDouble(), cols[2]});
    }
    return rows;
}

// The text drawn with exactly this text at this point, if any.
inline std::optional<DrawCall> textAt(const QList<DrawCall>& calls, const QString& text, double x, double y) {
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.text == text && near(c.x1, x) && near(c.y1, y)) return c;
    return std::nullopt;
}

// The first text drawn with this text.
inline std::optional<DrawCall> firstText(const QList<DrawCall>& calls, const QString& text) {
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.text == text) return c;
    return std::nullopt;
}

// Texts printed in a colour (the data of a filled form, printed in the request colour).
inline QList<DrawCall> textsInColour(const QList<DrawCall>& calls, unsigned colour) {
    QList<DrawCall> out;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.color == colour) out.append(c);
    return out;
}

// The characters of a value printed one per cell from (x, y), `pitch` apart, in a row.
inline bool cellsAt(const QList<DrawCall>& calls, const QString& value, double x, double y, double pitch) {
    for (int i = 0; i < value.size(); ++i)
        if (!textAt(calls, value.mid(i, 1), x + i * pitch, y)) return false;
    return true;
}

inline QList<DrawCall> drawPage(int index, uint8_t tip, bool preview = false) {
    RecordingSurface s(preview);
    if (index == 0) printform::DrawCererePage1(s, tip);
    else {
        int page = index;
        printform::DrawCererePage2(s, page, tip);
    }
    return s.calls;
}

}  // namespace pagetest

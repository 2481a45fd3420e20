// The Excel calls of the .xls exporters, mapped onto the same spreadsheet objects.
#include "office/Office.h"
#include "office/OfficeInternal.h"

#include <algorithm>
#include <cmath>

namespace office::xl {

namespace {

const QString kSource = QStringLiteral("Office");

// Paper sizes in hundredths of a millimetre, short side first.
struct Paper {
    int code, shortSide, longSide;
};
// paperSize() matches a sheet's size against these entries within 50 (half a millimetre) on each
// side, and returns 0 when none is that close.
constexpr Paper kPapers[] = {{PaperA3, 29700, 42000}, {PaperA4, 21000, 29700}, {PaperA5, 14800, 21000}};

}  // namespace

// Excel cell numbers start at 1 and the sheet's start at 0, hence the minus ones; a formula cell
// gives its result, typed by the result type the office reports.
QVariant CellRef::Value() const {
    Cell c = sheet_.cell(column_ - 1, row_ - 1);
    switch (c.type()) {
    case Cell::Type::Empty: return {};
    case Cell::Type::Value: return c.getValue();
    case Cell::Type::Text: return c.getString();
    case Cell::Type::Formula: break;
    }
    // com.sun.star.sheet.FormulaResult: 1 a number.
    return c.property(QStringLiteral("FormulaResultType2")).toInt() == 1 ? QVariant(c.getValue()) : QVariant(c.getString());
}

// An invalid or null value empties the cell. A text with a leading apostrophe is stored as text
// without it, so "'007" stays "007". Any other text that parses as a finite number is stored as
// that number, so " 12.5 " becomes 12.5, while a text parsing to infinity or NaN stays text.
void CellRef::setValue(const QVariant& value) {
    Cell c = sheet_.cell(column_ - 1, row_ - 1);
    if (!value.isValid() || value.isNull()) {
        c.setFormula(QString());
        return;
    }
    if (detail::isCellNumber(value)) {
        c.setValue(value.toDouble());
        return;
    }
    const QString text = value.toString();
    if (text.startsWith(QLatin1Char('\''))) {
        c.setString(text.mid(1));
        return;
    }
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (ok && !text.trimmed().isEmpty() && std::isfinite(number))
        c.setValue(number);
    else
        c.setString(text);
}

// An unknown weight or edge index throws before the sheet is touched; the border set carries only
// the one chosen edge.
void Borders::setWeight(int weight) {
    int width = 0;
    switch (weight) {
    case Hairline: width = 2; break;
    case Thin: width = 26; break;
    case Medium: width = 53; break;
    case Thick: width = 88; break;
    default: throw AppError(ErrCall, QStringLiteral("Unknown border weight %1").arg(weight), kSource);
    }
    TableBorder b;
    const TableBorder::Line line{true, BorderLine{0, width, 0, 0}};
    switch (index_) {
    case EdgeLeft: b.left = line; break;
    case EdgeTop: b.top = line; break;
    case EdgeBottom: b.bottom = line; break;
    case EdgeRight: b.right = line; break;
    case InsideVertical: b.vertical = line; break;
    case InsideHorizontal: b.horizontal = line; break;
    default: throw AppError(ErrCall, QStringLiteral("Unknown border index %1").arg(index_), kSource);
    }
    sheet_.setTableBorder(range_, b);
}

void PageSetup::setPaperSize(int paperSize) {
    for (const Paper& p : kPapers) {
        if (p.code == paperSize) {
            sheet_.setPaperSize(p.shortSide, p.longSide);
            return;
        }
    }
    throw AppError(ErrCall, QStringLiteral("Unknown paper size %1").arg(paperSize), kSource);
}

int PageSetup::paperSize() const {
    const int w = sheet_.paperWidth(), h = sheet_.paperHeight();
    // Sides are ordered first so a landscape page matches as well: 29700 by 21000 gives s=21000,
    // l=29700, which is A4.
    const int s = std::min(w, h), l = std::max(w, h);
    for (const Paper& p : kPapers)
        if (std::abs(p.shortSide - s) <= 50 && std::abs(p.longSide - l) <= 50) return p.code;
    return 0;
}

void PageSetup::setOrientation(int orientation) {
    if (orientation != Portrait && orientation != Landscape)
        throw AppError(ErrCall, QStringLiteral("Unknown orientation %1").arg(orientation), kSource);
    sheet_.setLandscape(orientation == Landscape);
}

int PageSetup::orientation() const { return sheet_.isLandscape() ? Landscape : Portrait; }

// Only the first sheet of the document is ever addressed.
Workbook::Workbook(Document doc) : doc_(std::move(doc)), sheet_(doc_.sheet(0)) {}

Workbook Workbook::open(const QString& path) { return Workbook(Document::load(path)); }

// Corners may come in any order and become 0-based, columns first: range(5, 3, 2, 1) gives
// RangePos{0, 1, 2, 4}.
Range Workbook::range(int row1, int column1, int row2, int column2) const {
    return Range(sheet_, RangePos{std::min(column1, column2) - 1, std::min(row1, row2) - 1,
                                  std::max(column1, column2) - 1, std::max(row1, row2) - 1});
}


void Workbook::save() { doc_.store(); }


void Workbook::close() { doc_.close(); }

}  // namespace office::xl

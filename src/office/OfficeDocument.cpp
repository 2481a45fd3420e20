// Spreadsheet documents of our office: loaded hidden, read and written cell by cell or by
// block, stored and closed.
#include "office/OfficeInternal.h"
#include "office/OfficeUno.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/TableBorder.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace office {

using namespace uno;
using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

// Holds one loaded document. `component` is what the office returned, and `doc` is the same object
// as a spreadsheet. `path` is absolute. `gen` is the value of generation() when it was loaded;
// every call passes it to checkGeneration first, and it is copied into each Sheet and Cell taken
// from the document.
struct Document::Impl {
    Reference<css::lang::XComponent> component;
    Reference<css::sheet::XSpreadsheetDocument> doc;
    QString path;
    unsigned gen = 0;
};

// `doc` is kept beside the sheet because page setup goes through the document's style families
// (see pageStyle), not through the sheet itself.
struct Sheet::Impl {
    Reference<css::sheet::XSpreadsheet> sheet;
    Reference<css::sheet::XSpreadsheetDocument> doc;
    unsigned gen = 0;
};

// A cell keeps only its UNO reference and the generation inherited from its sheet.
struct Cell::Impl {
    Reference<css::table::XCell> cell;
    unsigned gen = 0;
};

namespace {

const QString kSource = QStringLiteral("Office");

// Relative paths are first made absolute against the current directory, then turned into a fully
// encoded file URL, so a name such as "a b.ods" reaches the office as "a%20b.ods".
rtl::OUString fileUrl(const QString& path) {
    return toU(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

css::beans::PropertyValue prop(const char* name, const Any& value) {
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// The export filter for a file name's extension.
rtl::OUString filterFor(const QString& path) {
    // The suffix is lower-cased, so "REPORT.XLS" still picks the Excel 97 filter. Any other
    // extension, or none, throws 440. In storeTo this happens before the office is called.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("ods")) return rtl::OUString("calc8");
    if (ext == QLatin1String("xls")) return rtl::OUString("MS Excel 97");
    if (ext == QLatin1String("fods")) return rtl::OUString("OpenDocument Spreadsheet Flat XML");
    throw AppError(ErrCall, QStringLiteral("No spreadsheet format for ") + path, kSource);
}

// Integer kinds up to 32-bit LONG become int, floating kinds become double and strings become
// QString. Every other type class, such as hyper, enums or structs, becomes an invalid QVariant.
QVariant fromAny(const Any& a) {
    switch (a.getValueTypeClass()) {
    case css::uno::TypeClass_BOOLEAN: return a.get<bool>();
    case css::uno::TypeClass_BYTE:
    case css::uno::TypeClass_SHORT:
    case css::uno::TypeClass_UNSIGNED_SHORT:
    case css::uno::TypeClass_LONG: return a.get<sal_Int32>();
    case css::uno::TypeClass_FLOAT:
    case css::uno::TypeClass_DOUBLE: return a.get<double>();
    case css::uno::TypeClass_STRING: return toQ(a.get<rtl::OUString>());
    default: return {};
    }
}

// Whatever detail::isCellNumber accepts is written as a number. Anything else is written as its
// text, and an invalid QVariant is written as the empty text, so the cell is never left untouched.
Any toAny(const QVariant& v) {
    if (detail::isCellNumber(v)) return Any(v.toDouble());
    return Any(toU(v.isValid() ? v.toString() : QString()));
}

// The UNO struct holds the three widths as 16-bit values, while the colour keeps its full
// 0xRRGGBB.
css::table::BorderLine toUno(const BorderLine& l) {
    css::table::BorderLine b;
    b.Color = l.color;
    b.OuterLineWidth = sal_Int16(l.outerWidth);
    b.InnerLineWidth = sal_Int16(l.innerWidth);
    b.LineDistance = sal_Int16(l.distance);
    return b;
}

BorderLine fromUno(const css::table::BorderLine& b) {
    return BorderLine{int(b.Color), b.OuterLineWidth, b.InnerLineWidth, b.LineDistance};
}

// The sheet's "PageStyle" property names a style in the document's "PageStyles" family, and that
// style's properties are returned. A change made through them therefore applies to every sheet
// that uses the same page style.
Reference<css::beans::XPropertySet> pageStyle(const Sheet::Impl& s) {
    rtl::OUString name;
    Reference<css::beans::XPropertySet>(s.sheet, UNO_QUERY_THROW)->getPropertyValue("PageStyle") >>= name;
    Reference<css::style::XStyleFamiliesSupplier> fams(s.doc, UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> pages(fams->getStyleFamilies()->getByName("PageStyles"), UNO_QUERY_THROW);
    return Reference<css::beans::XPropertySet>(pages->getByName(name), UNO_QUERY_THROW);
}

// Both corners are 0-based and inclusive, so {0, 0, 2, 1} is A1:C2.
Reference<css::table::XCellRange> rangeOf(const Sheet::Impl& s, const RangePos& r) {
    return s.sheet->getCellRangeByPosition(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// ---- Cell

QString Cell::getString() const {
    // Every Cell and Sheet method follows this order: checkGeneration on the stored generation
    // first, then the UNO work inside call(kSource, ...), where any failure or timeout surfaces as
    // AppError.
    checkGeneration(d_->gen, kSource);
    // XCell has only value and formula accessors, so the text is read through the cell's
    // XTextRange.
    return call(kSource, [&] { return toQ(Reference<css::text::XTextRange>(d_->cell, UNO_QUERY_THROW)->getString()); });
}

double Cell::getValue() const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] { return d_->cell->getValue(); });
}

QString Cell::getFormula() const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] { return toQ(d_->cell->getFormula()); });
}

void Cell::setString(const QString& text) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] { Reference<css::text::XTextRange>(d_->cell, UNO_QUERY_THROW)->setString(toU(text)); });
}

void Cell::setValue(double value) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] { d_->cell->setValue(value); });
}

void Cell::setFormula(const QString& formula) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] { d_->cell->setFormula(toU(formula)); });
}

Cell::Type Cell::type() const {
    checkGeneration(d_->gen, kSource);
    // Any content type other than value, text or formula, that is an empty cell, maps to
    // Type::Empty.
    switch (call(kSource, [&] { return d_->cell->getType(); })) {
    case css::table::CellContentType_VALUE: return Type::Value;
    case css::table::CellContentType_TEXT: return Type::Text;
    case css::table::CellContentType_FORMULA: return Type::Formula;
    default: return Type::Empty;
    }
}

QVariant Cell::property(const QString& name) const {
    checkGeneration(d_->gen, kSource);
    // A property whose type fromAny does not handle comes back as an invalid QVariant. An unknown
    // property name makes the UNO call fail inside call().
    return call(kSource, [&] {
        return fromAny(Reference<css::beans::XPropertySet>(d_->cell, UNO_QUERY_THROW)->getPropertyValue(toU(name)));
    });
}

// ---- Sheet

QString Sheet::name() const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] { return toQ(Reference<css::container::XNamed>(d_->sheet, UNO_QUERY_THROW)->getName()); });
}

Cell Sheet::cell(int column, int row) const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] {
        // The new cell carries the sheet's generation, so it is checked against the same value as
        // its document.
        return Cell(std::make_shared<Cell::Impl>(Cell::Impl{d_->sheet->getCellByPosition(column, row), d_->gen}));
    });
}

Cell Sheet::cell(const QString& name) const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] {
        // getCellRangeByName accepts a whole range, and its top-left cell is taken, so "B4:C5"
        // yields B4.
        Reference<css::table::XCellRange> r = d_->sheet->getCellRangeByName(toU(name));
        return Cell(std::make_shared<Cell::Impl>(Cell::Impl{r->getCellByPosition(0, 0), d_->gen}));
    });
}

void Sheet::insertRows(int row, int count) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] {
        // The rows are inserted through the sheet's XTableRows. `row` is 0-based, and the existing
        // rows from `row` on move down by `count`.
        Reference<css::table::XColumnRowRange>(d_->sheet, UNO_QUERY_THROW)->getRows()->insertByIndex(row, count);
    });
}

void Sheet::setTableBorder(const RangePos& range, const TableBorder& border) {
    checkGeneration(d_->gen, kSource);
    // Each `valid` flag is copied next to its line, so a side left invalid keeps its current
    // border. Distance is marked invalid so the spacing inside cells is left as it is.
    css::table::TableBorder b;
    b.TopLine = toUno(border.top.line);
    b.IsTopLineValid = border.top.valid;
    b.BottomLine = toUno(border.bottom.line);
    b.IsBottomLineValid = border.bottom.valid;
    b.LeftLine = toUno(border.left.line);
    b.IsLeftLineValid = border.left.valid;
    b.RightLine = toUno(border.right.line);
    b.IsRightLineValid = border.right.valid;
    b.HorizontalLine = toUno(border.horizontal.line);
    b.IsHorizontalLineValid = border.horizontal.valid;
    b.VerticalLine = toUno(border.vertical.line);
    b.IsVerticalLineValid = border.vertical.valid;
    b.Distance = 0;
    b.IsDistanceValid = false;
    call(kSource, [&] {
        Reference<css::beans::XPropertySet>(rangeOf(*d_, range), UNO_QUERY_THROW)->setPropertyValue("TableBorder", Any(b));
    });
}

TableBorder Sheet::tableBorder(const RangePos& range) const {
    checkGeneration(d_->gen, kSource);
    css::table::TableBorder b;
    call(kSource, [&] {
        Reference<css::beans::XPropertySet>(rangeOf(*d_, range), UNO_QUERY_THROW)->getPropertyValue("TableBorder") >>= b;
    });
    // All six lines are converted even when their flag is false, so a caller must check `valid`
    // before trusting `line`.
    TableBorder t;
    t.top = {bool(b.IsTopLineValid), fromUno(b.TopLine)};
    t.bottom = {bool(b.IsBottomLineValid), fromUno(b.BottomLine)};
    t.left = {bool(b.IsLeftLineValid), fromUno(b.LeftLine)};
    t.right = {bool(b.IsRightLineValid), fromUno(b.RightLine)};
    t.horizontal = {bool(b.IsHorizontalLineValid), fromUno(b.HorizontalLine)};
    t.vertical = {bool(b.IsVerticalLineValid), fromUno(b.VerticalLine)};
    return t;
}

void Sheet::setDataArray(int left, int top, const QList<QVariantList>& rows) {
    checkGeneration(d_->gen, kSource);
    // An empty block, or one whose first row is empty, returns before touching the office.
    if (rows.isEmpty() || rows.first().isEmpty()) return;
    // The first row fixes the width. A row of any other length throws 440 while the block is still
    // being built, before anything is written.
    const int width = int(rows.first().size());
    Sequence<Sequence<Any>> data(int(rows.size()));
    auto* out = data.getArray();
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != width)
            throw AppError(ErrCall, QStringLiteral("Rows of different lengths in one block"), kSource);
        Sequence<Any> row(width);
        auto* cells = row.getArray();
        for (int c = 0; c < width; ++c) cells[c] = toAny(rows[r][c]);
        out[r] = row;
    }
    // The target range is derived from the block's size. Two rows of three values at left 1, top 4
    // give {1, 4, 3, 5}, that is B5:D6, written in one UNO call.
    call(kSource, [&] {
        Reference<css::sheet::XCellRangeData> block(
            rangeOf(*d_, {left, top, left + width - 1, top + int(rows.size()) - 1}), UNO_QUERY_THROW);
        block->setDataArray(data);
    });
}

QList<QVariantList> Sheet::getDataArray(const RangePos& range) const {
    checkGeneration(d_->gen, kSource);
    // The office returns one sequence per row of the range, and each value is converted by
    // fromAny, so numbers come back as double and text as QString.
    const Sequence<Sequence<Any>> data = call(kSource, [&] {
        return Reference<css::sheet::XCellRangeData>(rangeOf(*d_, range), UNO_QUERY_THROW)->getDataArray();
    });
    QList<QVariantList> rows;
    for (const auto& row : data) {
        QVariantList cells;
        for (const Any& a : row) cells << fromAny(a);
        rows << cells;
    }
    return rows;
}

void Sheet::setPaperSize(int width, int height) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] {
        // Width and height may be given in either order. They are sorted and laid out by the
        // style's current orientation: 21000 x 29700 on a landscape style is stored as 29700 x
        // 21000.
        Reference<css::beans::XPropertySet> page = pageStyle(*d_);
        const bool landscape = page->getPropertyValue("IsLandscape").get<bool>();
        const int shortSide = std::min(width, height), longSide = std::max(width, height);
        page->setPropertyValue("Size", Any(landscape ? css::awt::Size(longSide, shortSide)
                                                       : css::awt::Size(shortSide, longSide)));
    });
}

void Sheet::setLandscape(bool landscape) {
    checkGeneration(d_->gen, kSource);
    call(kSource, [&] {
        Reference<css::beans::XPropertySet> page = pageStyle(*d_);
        css::awt::Size size;
        // The size is read before the flag changes, and Size is rewritten together with
        // IsLandscape so that the long side is the width exactly when landscape is set.
        page->getPropertyValue("Size") >>= size;
        const sal_Int32 shortSide = std::min(size.Width, size.Height), longSide = std::max(size.Width, size.Height);
        page->setPropertyValue("IsLandscape", Any(landscape));
        page->setPropertyValue("Size", Any(landscape ? css::awt::Size(longSide, shortSide)
                                                       : css::awt::Size(shortSide, longSide)));
    });
}

int Sheet::paperWidth() const {
    checkGeneration(d_->gen, kSource);
    // Width and Height are read as stored, so on a landscape style the width is the long side.
    return call(kSource, [&] { return pageStyle(*d_)->getPropertyValue("Width").get<sal_Int32>(); });
}

int Sheet::paperHeight() const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] { return pageStyle(*d_)->getPropertyValue("Height").get<sal_Int32>(); });
}

bool Sheet::isLandscape() const {
    checkGeneration(d_->gen, kSource);
    return call(kSource, [&] { return pageStyle(*d_)->getPropertyValue("IsLandscape").get<bool>(); });
}

// ---- Document

Document::Document(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
// The defaulted move leaves the source's d_ null, and close() on a null d_ returns at once, so the
// moved-from object's destructor does nothing.
Document::Document(Document&&) noexcept = default;

Document& Document::operator=(Document&& o) noexcept {
    if (this != &o) {
        // The document this object already holds is closed first. An AppError from that is
        // swallowed so the noexcept assignment still takes over the other document.
        try {
            close();
        } catch (const AppError&) {
        }
        d_ = std::move(o.d_);
    }
    return *this;
}

Document::~Document() {
    try {
        close();
    } catch (const AppError&) {
        // A document of an office that has gone needs no closing.
    }
}

Document Document::load(const QString& path) {
    // A missing file fails with 53 before the office is asked for anything.
    if (!QFileInfo(path).isFile()) throw AppError(53, QStringLiteral("File not found: ") + path, kSource);
    Reference<css::frame::XDesktop2> desktop = uno::desktop();
    auto d = std::make_unique<Impl>();
    d->path = QFileInfo(path).absoluteFilePath();
    // The generation is taken before loading, so the document is tied to the office it was loaded
    // in.
    d->gen = generation();
    call(kSource, [&] {
        // The document is hidden. MacroExecutionMode 0 and UpdateDocMode 0 are the UNO constants
        // that never run macros and never update links while loading.
        const css::beans::PropertyValue p[] = {prop("Hidden", Any(true)), prop("MacroExecutionMode", Any(sal_Int16(0))),
                                               prop("UpdateDocMode", Any(sal_Int16(0)))};
        const Sequence<css::beans::PropertyValue> props(p, 3);
        d->component = desktop->loadComponentFromURL(fileUrl(path), "_blank", 0, props);
    });
    // A null component means the office loaded nothing, which is reported as 440.
    if (!d->component.is()) throw AppError(ErrCall, QStringLiteral("LibreOffice cannot open ") + path, kSource);
    // UNO_QUERY rather than UNO_QUERY_THROW, so a document that is not a spreadsheet yields an
    // empty reference. It is then wrapped and closed so it does not stay loaded in the office, and
    // only then is 440 thrown.
    d->doc.set(d->component, css::uno::UNO_QUERY);
    if (!d->doc.is()) {
        Document(std::move(d)).close();
        throw AppError(ErrCall, QStringLiteral("Not a spreadsheet: ") + path, kSource);
    }
    return Document(std::move(d));
}

Sheet Document::sheet(int index) const {
    // A closed or moved-from document has no Impl, so 0 is passed to checkGeneration instead of
    // reading d_.
    checkGeneration(d_ ? d_->gen : 0, kSource);
    return call(kSource, [&] {
        // The index counts sheets from 0. An index out of range fails inside call().
        Reference<css::container::XIndexAccess> sheets(d_->doc->getSheets(), UNO_QUERY_THROW);
        Reference<css::sheet::XSpreadsheet> s(sheets->getByIndex(index), UNO_QUERY_THROW);
        return Sheet(std::make_shared<Sheet::Impl>(Sheet::Impl{s, d_->doc, d_->gen}));
    });
}

Sheet Document::sheet(const QString& name) const {
    checkGeneration(d_ ? d_->gen : 0, kSource);
    return call(kSource, [&] {
        // An unknown sheet name fails inside call().
        Reference<css::sheet::XSpreadsheet> s(d_->doc->getSheets()->getByName(toU(name)), UNO_QUERY_THROW);
        return Sheet(std::make_shared<Sheet::Impl>(Sheet::Impl{s, d_->doc, d_->gen}));
    });
}

void Document::store() {
    checkGeneration(d_ ? d_->gen : 0, kSource);
    call(kSource, [&] { Reference<css::frame::XStorable>(d_->component, UNO_QUERY_THROW)->store(); });
}

void Document::storeTo(const QString& path) {
    checkGeneration(d_ ? d_->gen : 0, kSource);
    const css::beans::PropertyValue p[] = {prop("FilterName", Any(filterFor(path))), prop("Overwrite", Any(true))};
    const Sequence<css::beans::PropertyValue> props(p, 2);
    // storeToURL writes a copy. The document stays bound to its loaded path, so a later store()
    // still writes there. Overwrite replaces an existing file at `path`.
    call(kSource, [&] { Reference<css::frame::XStorable>(d_->component, UNO_QUERY_THROW)->storeToURL(fileUrl(path), props); });
}

void Document::close() {
    if (!d_) return;
    // d_ is moved out before anything can throw, so the object counts as closed even when the
    // generation check or the close fails, and a second close() does nothing.
    std::unique_ptr<Impl> d = std::move(d_);
    checkGeneration(d->gen, kSource);
    call(kSource, [&] {
        // A component with XCloseable is closed with ownership handed to the office (close(true)).
        // One without it is disposed instead.
        Reference<css::util::XCloseable> closeable(d->component, css::uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            d->component->dispose();
    });
}

}  // namespace office

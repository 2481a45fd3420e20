#pragma once
// Spreadsheets through LibreOffice over UNO: our own headless office process (one per
// program run, started on first use, ended with the program), hidden documents loaded from a
// path, their sheets, cells, rows, borders and page setup, stored to a path and closed; an
// Excel-like facade (1-based Cells, Borders, PageSetup, Save) over the same objects for the
// .xls copies; and the clerk's own LibreOffice Calc opened on a copy.
//
// This is the static library `office`, apart from `platform`: only what links `office` pulls
// in the UNO runtime, and this header includes nothing of UNO.
//
// Every call into the office has a deadline; a call that does not return in time ends the
// office process (it is started anew on the next use) and throws. An office that has ended
// fails the call the same way: the program ignores SIGPIPE, so writing to its pipe is an error
// here rather than the program's end. Every failure is thrown as AppError:
//   429  LibreOffice cannot be started (missing, broken, or no answer within the start deadline)
//   462  the office did not answer within the deadline, or its process has ended
//   440  the office refused the call (a file it cannot load or store, a bad cell name, ...)
#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace office {

inline constexpr int ErrCannotStart = 429;
inline constexpr int ErrNoAnswer = 462;
inline constexpr int ErrCall = 440;

// Starts our office process unless it runs; throws AppError 429 when it cannot.
void start();
// Whether LibreOffice can actually be started here (starts it, or finds it running); never throws.
bool canStart();
// Ends our office process, if any: asks it to terminate, waits, then kills its process group.
// Called at program end on its own; harmless when nothing runs.
void stop();
// True while our office process runs and answers.
bool running();

// "Still open": the lock file LibreOffice keeps beside a document it has open, while an office
// of this login has the document open or the lock names another computer or login; a lock
// left by an office that has ended is removed; one that cannot be read holds it. `holder`
// receives what the message adds (who holds it, or the lock that cannot be read), as
// lockfile::isHeld says.
bool isOpenElsewhere(const QString& path, QString* holder = nullptr);

// Starts the clerk's LibreOffice Calc (a normal, separate soffice) on `path`; throws AppError
// 429 with the reason (Calc's own error output, or its exit status) when it cannot be started
// or ends at once with an error.
void openInCalc(const QString& path);

// A cell range by 0-based positions, both ends included.
struct RangePos {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A border line in hundredths of a millimetre, colour 0xRRGGBB.
struct BorderLine {
    int color = 0;
    int outerWidth = 0;
    int innerWidth = 0;
    int distance = 0;
    bool operator==(const BorderLine&) const = default;
};

// The frame of a range; a line left out (valid false) is not changed by setTableBorder.
// Read back, a line is valid when it is the same over the whole range.
struct TableBorder {
    struct Line {
        bool valid = false;
        BorderLine line;
    };
    Line top, bottom, left, right, horizontal, vertical;
};

class Cell {
public:
    QString getString() const;
    double getValue() const;
    QString getFormula() const;
    void setString(const QString& text);
    void setValue(double value);
    void setFormula(const QString& formula);
    enum class Type { Empty, Value, Text, Formula };
    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    // One of the cell's properties ("CharWeight", "CellBackColor", ...), as int, double,
    // bool or string.
    QVariant property(const QString& name) const;

    struct Impl;
    explicit Cell(std::shared_ptr<Impl> d) : d_(std::move(d)) {}

private:
    std::shared_ptr<Impl> d_;
};

class Sheet {
public:
    QString name() const;
    // getCellByPosition: column and row from 0.
    Cell cell(int column, int row) const;
    // getCellRangeByName, e.g. "B4".
    Cell cell(const QString& name) const;
    // Rows.insertByIndex: `count` empty rows at `row`; the rows there move down.
    void insertRows(int row, int count);
    void setTableBorder(const RangePos& range, const TableBorder& border);
    TableBorder tableBorder(const RangePos& range) const;
    // A block of cells in one call: rows of QString or numbers (an invalid QVariant writes
    // the empty text), starting at (left, top); every row as long as the first.
    void setDataArray(int left, int top, const QList<QVariantList>& rows);
    QList<QVariantList> getDataArray(const RangePos& range) const;

    // Page setup of the sheet's page style: size in hundredths of a millimetre.
    void setPaperSize(int width, int height);
    void setLandscape(bool landscape);
    int paperWidth() const;
    int paperHeight() const;
    bool isLandscape() const;

    struct Impl;
    explicit Sheet(std::shared_ptr<Impl> d) : d_(std::move(d)) {}

private:
    std::shared_ptr<Impl> d_;
};

// A spreadsheet document loaded hidden in our office; closed when the object goes.
class Document {
public:
    // Loads `path` (.ods, .xls, .fods, ...) hidden.
    static Document load(const QString& path);
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    Sheet sheet(int index) const;
    Sheet sheet(const QString& name) const;
    // Stores over the file it was loaded from, in its format.
    void store();
    // Stores a copy to `path`, in the format its extension names (.ods, .xls).
    void storeTo(const QString& path);
    void close();

    struct Impl;

private:
    explicit Document(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

// The Excel calls of the .xls exporters, on the first sheet of a document of our office.
// Rows and columns count from 1, as Cells(row, column) does.
namespace xl {

// XlBordersIndex and XlBorderWeight.
enum BorderIndex { EdgeLeft = 7, EdgeTop = 8, EdgeBottom = 9, EdgeRight = 10, InsideVertical = 11, InsideHorizontal = 12 };
enum BorderWeight { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };
// XlPaperSize and XlPageOrientation.
enum PaperSize { PaperA3 = 8, PaperA4 = 9, PaperA5 = 11 };
enum Orientation { Portrait = 1, Landscape = 2 };

class Range;

class CellRef {
public:
    // Cells(r, c).Value: a number as double, a text as QString, empty as an invalid QVariant.
    QVariant Value() const;
    // A number writes a number; a text with a leading apostrophe writes the rest as text; a
    // text that reads as a number writes the number (as Excel does); an invalid QVariant
    // empties the cell.
    void setValue(const QVariant& value);

private:
    friend class Workbook;
    CellRef(Sheet sheet, int row, int column) : sheet_(std::move(sheet)), row_(row), column_(column) {}
    Sheet sheet_;
    int row_, column_;
};

class Borders {
public:
    // Borders(index).Weight = weight: a thin black line on that side of the range.
    void setWeight(int weight);

private:
    friend class Range;
    Borders(Sheet sheet, RangePos range, int index) : sheet_(std::move(sheet)), range_(range), index_(index) {}
    Sheet sheet_;
    RangePos range_;
    int index_;
};

class Range {
public:
    Borders borders(int index) const { return Borders(sheet_, range_, index); }

private:
    friend class Workbook;
    Range(Sheet sheet, RangePos range) : sheet_(std::move(sheet)), range_(range) {}
    Sheet sheet_;
    RangePos range_;
};

class PageSetup {
public:
    // PaperSize: 8 A3, 9 A4, 11 A5 (anything else throws AppError 440).
    void setPaperSize(int paperSize);
    int paperSize() const;  // 0 when the size is none of the three
    void setOrientation(int orientation);
    int orientation() const;

private:
    friend class Workbook;
    explicit PageSetup(Sheet sheet) : sheet_(std::move(sheet)) {}
    Sheet sheet_;
};

class Workbook {
public:
    // Workbooks.Open(path), then Sheets(1).Activate.
    static Workbook open(const QString& path);

    CellRef Cells(int row, int column) const { return CellRef(sheet_, row, column); }
    // Range(Cells(r1, c1), Cells(r2, c2)), corners in either order.
    Range range(int row1, int column1, int row2, int column2) const;
    PageSetup pageSetup() const { return PageSetup(sheet_); }
    // Save in place (Excel 97 format), Close without saving.
    void save();
    void close();

    Document& document() { return doc_; }

private:
    explicit Workbook(Document doc);
    Document doc_;
    Sheet sheet_;
};

}  // namespace xl

}  // namespace office

/*
 * Draws the income table of the request form on a page surface: the column heads, the
 * five-millimetre value cells, the fixed section drawings replayed from DrawOp tables, and amounts
 * printed one character per cell. DrawOps reads each step relative to the section origin. It hands
 * the Cells kind to DrawVenitCellDividers at X+133, the header's last column line. An amount goes
 * through AmountText for the locale's decimal point, then through PrintAmount for right alignment.
 */
#include "printform/IncomeTable.h"

#include <QLocale>

namespace printform {

// Only the preview box is cleared, so a redrawn page there does not keep the previous one. The
// pens come from PensFor: 1 and 2 dots on the preview, 3 and 7 on the printer.
Pens StartPage(PageSurface& surface) {
    if (surface.IsPreview()) surface.Cls();
    return PensFor(surface);
}

void SetTableFont(PageSurface& s) {
    s.FontName = QStringLiteral("Times New Roman");
    s.FontBold = false;
    s.FontSize = 8;
}

namespace {
// Leaves CurrentX and CurrentY at the text's position, and the next drawer starts from that state.
void textAt(PageSurface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}
}  // namespace

void DrawVenituriTableHeader(PageSurface& s, float X, float Y, int, int) {
    // The head sets its own face, so a blank and a filled page show the same heads.
    s.FontName = QStringLiteral("Times New Roman");
    s.FontBold = false;
    s.FontSize = 8;
    textAt(s, X + 4, Y + 8.25, QStringLiteral("Cod"));
    textAt(s, X + 40, Y + 8.25, QStringLiteral("Categoria de venituri"));
    textAt(s, X + 103, Y + 8.25, QStringLiteral("Acte doveditoare*"));
    textAt(s, X + 136, Y + 8.25, QStringLiteral("Venitul realizat** lei"));
    s.Box(X + 2, Y + 8, X + 163, Y + 12);
    // The lines at X+11, X+98 and X+133 split the header box into the four columns. X+133 is also
    // where DrawOp::Cells places the value cells.
    for (double x : {11.0, 98.0, 133.0}) s.Line(X + x, Y + 8, X + x, Y + 12);
}

void DrawVenitCellDividers(PageSurface& s, float X, float Y1, float Y2, int, int) {
    // Example: called with X = 143, the lines stand at 143, 148, 153, 158, 163 and 168, which
    // gives five cells of 5 mm.
    for (int i = 0; i < 6; ++i) s.Line(X + 5 * i, Y1, X + 5 * i, Y2);
}

void DrawOps(PageSurface& s, float X, float Y, std::span<const DrawOp> ops, int thin, int thick) {
    for (const DrawOp& op : ops) {
        switch (op.kind) {
        case DrawOp::Text: textAt(s, X + op.a, Y + op.b, QString::fromUtf8(op.text)); break;
        case DrawOp::Seg: s.Line(X + op.a, Y + op.b, X + op.c, Y + op.d); break;
        case DrawOp::Box: s.Box(X + op.a, Y + op.b, X + op.c, Y + op.d); break;
        case DrawOp::Cells:
            // Cells uses only a and b; c and d are ignored.
            DrawVenitCellDividers(s, X + 133, float(Y + op.a), float(Y + op.b), thin, thick);
            break;
        case DrawOp::Full: s.Line(X + 2, Y + op.a, X + 163, Y + op.a); break;
        case DrawOp::Split:
            // The documents column, between X+98 and X+133, is left undivided.
            s.Line(X + 2, Y + op.a, X + 98, Y + op.a);
            s.Line(X + 133, Y + op.a, X + 163, Y + op.a);
            break;
        }
    }
}

QString AmountText(Currency amount) {
    QString text = amount.toString();
    const QString point = QLocale().decimalPoint();
    // Every '.' in the text becomes the locale's separator. With ',' the text "12.5" prints as
    // "12,5"; with '.' the text stays as it is.
    if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
    return text;
}

void PrintAmount(PageSurface& s, const QString& text, float x, float y) {
    // The pitch of 5 matches the spacing of DrawVenitCellDividers, so each character falls in one
    // cell.
    PrintTextInCells(s, text, x, y, 5, true);
}

}  // namespace printform

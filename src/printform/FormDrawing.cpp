/*
 * Wraps the surface's position, print, line and box calls into the steps the section drawers
 * repeat. PrintAt sets CurrentX and CurrentY before printing, and comb values and marks go through
 * PrintTextInCells. Frames and fill-in lines change the pen width or style and set it back
 * afterwards.
 */
#include "printform/FormDrawing.h"

namespace printform {

void PrintAt(PageSurface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

void PrintAt(PageSurface& s, double x, double y, const char* utf8) { PrintAt(s, x, y, QString::fromUtf8(utf8)); }

void PrintCells(PageSurface& s, const QString& text, double x, double y, float pitch, bool alignRight) {
    PrintTextInCells(s, text, float(x), float(y), pitch, alignRight);
}

// The mark is passed with pitch 0 and the default left alignment.
void PrintMark(PageSurface& s, double x, double y) { PrintCells(s, QStringLiteral("X"), x, y, 0); }

void DrawComb(PageSurface& s, double cx, double cy, int cells, double length) {
    // Each tick from its own product, not by adding the pitch again and again.
    for (int i = 0; i <= cells; ++i) {
        // Four cells give ticks at 0, 4.5, 9, 13.5 and 18 mm. Each tick spans cy to cy + 3, where
        // the base line runs.
        const double x = cx + 4.5 * i;
        s.Line(x, cy, x, cy + 3);
    }
    s.Line(cx, cy + 3, cx + length, cy + 3);
}

void PrintLabelledComb(PageSurface& s, float X, float Y, const LabelledComb& r) {
    PrintAt(s, X + r.label.dx, Y + r.label.dy, r.label.text);
    DrawComb(s, X + r.comb.dx, Y + r.comb.dy, r.comb.cells, r.comb.length);
}

void DrawCheckBox(PageSurface& s, double bx, double by, double width, double height) {
    s.Box(bx, by, bx + width, by + height);
}

void DrawFrame(PageSurface& s, double x1, double y1, double x2, double y2, int thin, int thick) {
    // The thin width stays selected afterwards, whatever was set before the call.
    s.DrawWidth = thick;
    s.Box(x1, y1, x2, y2);
    s.DrawWidth = thin;
}

void DrawFillInLine(PageSurface& s, double x1, double y1, double x2, double y2) {
    // Style 2 draws the line dotted, and style 0 restores the solid pen.
    s.DrawStyle = 2;
    s.Line(x1, y1, x2, y2);
    s.DrawStyle = 0;
}

void SetFont(PageSurface& s, const QString& name, double size, bool bold) {
    s.FontName = name;
    s.FontSize = size;
    s.FontBold = bold;
}

QString Dots(int count) { return QString(count, QLatin1Char('.')); }

}  // namespace printform

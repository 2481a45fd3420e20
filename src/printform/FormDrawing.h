#pragma once
// The small drawing steps the section drawers of the printed forms share: a text at a point,
// comb cells, check boxes, fill-in lines and frames, and the rows of fixed data they read.
#include "printform/PageSurface.h"

#include <QString>

namespace printform {

// Font faces of the forms.
inline const QString kTextFont = QStringLiteral("Times New Roman");
inline const QString kTitleFont = QStringLiteral("Monotype Corsiva");
inline const QString kDataFont = QStringLiteral("MS Sans Serif");

// A fixed text at an offset from a section's origin.
struct TextAt {
    float dx, dy;
    const char* text;  // UTF-8
};
// A row of comb cells: base point offset, number of cells, base-line length.
struct CombAt {
    float dx, dy;
    int cells;
    float length;
};
// A check box at an offset, followed by its caption.
struct ChoiceAt {
    float boxDx, boxDy;
    float textDx, textDy;
    const char* text;
};
// A label followed by its comb cells.
struct LabelledComb {
    TextAt label;
    CombAt comb;
};

// One line of text with its line cell's top-left corner at (x, y).
void PrintAt(PageSurface& s, double x, double y, const QString& text);
void PrintAt(PageSurface& s, double x, double y, const char* utf8);
// The characters of a value one per comb cell, left-aligned unless `alignRight`.
void PrintCells(PageSurface& s, const QString& text, double x, double y, float pitch, bool alignRight = false);
// The mark of a check box: the single character "X".
void PrintMark(PageSurface& s, double x, double y);
// Comb cells: n + 1 ticks 4.5 mm apart, 3 mm high, then the base line of `length`.
void DrawComb(PageSurface& s, double cx, double cy, int cells, double length);
// A label and its comb cells, placed from (X, Y).
void PrintLabelledComb(PageSurface& s, float X, float Y, const LabelledComb& r);
// An outline box with the current pen; check boxes are 4 by 4 mm.
void DrawCheckBox(PageSurface& s, double bx, double by, double width = 4, double height = 4);
// A section frame: the thick pen for the box, then the thin pen selected again.
void DrawFrame(PageSurface& s, double x1, double y1, double x2, double y2, int thin, int thick);
// A dotted fill-in line; the pen is solid again afterwards.
void DrawFillInLine(PageSurface& s, double x1, double y1, double x2, double y2);
// Font name, size and weight together, as most sections set them.
void SetFont(PageSurface& s, const QString& name, double size, bool bold);

// A text of `count` full stops (the printed fill-in dots).
QString Dots(int count);

}  // namespace printform

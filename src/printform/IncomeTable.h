#pragma once
// The income table of pages 3 to 5 of the request form: its column heads, the value cells of a
// block, the fixed drawings of its sections kept as tables of data, and how an amount is printed.
#include "printform/PageSurface.h"
#include "platform/Currency.h"

#include <QString>
#include <cstdint>
#include <span>

namespace printform {

// The kind test every page driver makes first: clears the preview box and gives the pens.
Pens StartPage(PageSurface& surface);

// The column heads: "Cod", "Categoria de venituri", "Acte doveditoare*", "Venitul realizat** lei".
void DrawVenituriTableHeader(PageSurface& surface, float X, float Y, int thin, int thick);
// The six verticals of a block's value cells, at X, X+5, ..., X+25, from Y1 to Y2.
void DrawVenitCellDividers(PageSurface& surface, float X, float Y1, float Y2, int thin, int thick);

// One step of a section's fixed drawing, relative to the section's origin (X, Y).
struct DrawOp {
    enum Kind : uint8_t {
        Text,   // text at (X+a, Y+b)
        Seg,    // segment (X+a, Y+b)-(X+c, Y+d)
        Box,    // outline box (X+a, Y+b)-(X+c, Y+d)
        Cells,  // value cells from Y+a to Y+b (DrawVenitCellDividers with X+133)
        Full,   // full divider at Y+a, X+2 to X+163
        Split,  // split divider at Y+a: X+2 to X+98, then X+133 to X+163
    } kind;
    double a = 0, b = 0, c = 0, d = 0;
    const char* text = nullptr;  // UTF-8
};

// Shorthands for the tables.
constexpr DrawOp T(double x, double y, const char* text) { return {DrawOp::Text, x, y, 0, 0, text}; }
constexpr DrawOp S(double x1, double y1, double x2, double y2) { return {DrawOp::Seg, x1, y1, x2, y2}; }
constexpr DrawOp B(double x1, double y1, double x2, double y2) { return {DrawOp::Box, x1, y1, x2, y2}; }
constexpr DrawOp C(double y1, double y2) { return {DrawOp::Cells, y1, y2}; }
constexpr DrawOp F(double y) { return {DrawOp::Full, y}; }
constexpr DrawOp P(double y) { return {DrawOp::Split, y}; }
// A category's code, label line and proof-documents line.
constexpr DrawOp Code(double y, const char* code) { return T(6, y, code); }
constexpr DrawOp Lbl(double y, const char* text) { return T(12, y, text); }
constexpr DrawOp Doc(double y, const char* text) { return T(100, y, text); }

// Runs a section's steps in order with the surface's current font and pen.
void DrawOps(PageSurface& surface, float X, float Y, std::span<const DrawOp> ops, int thin, int thick);

// The text font of the table: "Times New Roman", not bold, 8 pt (name, bold, size only).
void SetTableFont(PageSurface& surface);

// An amount as the form prints it: no grouping, only the significant decimals, the decimal
// separator of the regional settings.
QString AmountText(Currency amount);
// Prints an amount right-aligned in the value cells: last character at x, pitch 5 mm.
void PrintAmount(PageSurface& surface, const QString& text, float x, float y);

}  // namespace printform

/*
 * Helpers for every surface: copying the drawing state from one surface to another, printing text
 * one character per fixed cell, and choosing pen widths by the kind of surface.
 */
#include "printform/PageSurface.h"

namespace printform {

// Copies only the state fields, not anything already drawn. PrintJob uses it to carry the
// printer's state into a recording and back out.
void CopyState(const PageSurface& from, PageSurface& to) {
    to.FontName = from.FontName;
    to.FontSize = from.FontSize;
    to.FontBold = from.FontBold;
    to.FontItalic = from.FontItalic;
    to.FontUnderline = from.FontUnderline;
    to.ForeColor = from.ForeColor;
    to.DrawWidth = from.DrawWidth;
    to.DrawStyle = from.DrawStyle;
    to.CurrentX = from.CurrentX;
    to.CurrentY = from.CurrentY;
}

void PrintTextInCells(PageSurface& surface, const QString& text, float x, float y, float pitch,
                      bool alignRight) {
    const int n = int(text.size());
    if (n == 0) return;
    // Each offset is the index times the pitch in single precision, as the forms were laid out.
    for (int k = 0; k < n; ++k) {
        // Example: text "123", x = 100, pitch 5, right-aligned: k=0 gives offset 10 and X 90, k=1
        // gives 95, k=2 gives 100.
        const float offset = float(alignRight ? n - 1 - k : k) * pitch;
        surface.CurrentX = alignRight ? x - offset : x + offset;
        surface.CurrentY = y;
        surface.Print(text.mid(k, 1));
    }
}

Pens PensFor(const PageSurface& surface) {
    // The counts are screen pixels on the preview and printer dots on paper, the same units as
    // DrawWidth.
    return surface.IsPreview() ? Pens{1, 2} : Pens{3, 7};
}

}  // namespace printform

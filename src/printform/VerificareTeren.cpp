#include "printform/VerificareTeren.h"

#include "printform/CererePage1.h"
#include "printform/FormDrawing.h"

namespace printform {

namespace {

const LabelledComb kComponenta[] = {
    {{40, 1, "Numar membri"}, {63, 1.25f, 2, 9}},
    {{120, 1, "Numar membri"}, {143, 1.25f, 2, 9}},
    {{40, 6, "Numar copii"}, {63, 6.25f, 2, 9}},
    {{102, 6, "Numar copii cu varsta 3-6 ani"}, {143, 6.25f, 2, 9}},
};

const LabelledComb kVenituri[] = {
    {{37, 15, "Venituri declarate"}, {63, 15.25f, 4, 18}},
    {{15, 20, "Venituri stabilite in urma verificarii"}, {63, 20.25f, 4, 18}},
};

const char* const kAlteAspecte[] = {
    "Starea de sanatate a membrilor familiei",
    "Nevoi speciale ale membrilor familiei",
    "Alte aspecte",
};

template <size_t N>
void DrawLabelledCombs(PageSurface& s, float X, float Y, const LabelledComb (&rows)[N]) {
    for (const LabelledComb& r : rows) {
        PrintAt(s, X + r.label.dx, Y + r.label.dy, r.label.text);
        DrawComb(s, X + r.comb.dx, Y + r.comb.dy, r.comb.cells, r.comb.length);
    }
}

}  // namespace

void DrawVerificareTeren(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    SetFont(s, kTitleFont, 11, true);
    s.FontUnderline = true;
    PrintAt(s, X, Y - 6, "S-au verificat in teren urmatoarele");

    DrawFrame(s, X, Y, X + 169, Y + 11, thin, thick);
    SetFont(s, kTextFont, 9, true);
    s.FontItalic = false;
    s.FontUnderline = false;
    PrintAt(s, X + 3, Y + 1, "Componenta familiei");
    s.FontBold = false;
    DrawLabelledCombs(s, X, Y, kComponenta);

    DrawFrame(s, X, Y + 13, X + 169, Y + 25, thin, thick);
    s.FontBold = true;
    PrintAt(s, X + 3, Y + 15, "Veniturile familiei");
    s.FontBold = false;
    DrawLabelledCombs(s, X, Y, kVenituri);

    // The three blocks are placed from the page origin, not from this section's.
    for (int16_t k = 1; k <= 3; ++k) {
        float y = Page1Y0 + 187 + 14 * k;
        DrawAlteAspecte(s, Page1X0, y, thin, thick, k);
    }
}

void DrawAlteAspecte(PageSurface& s, float& X, float& Y, int& thin, int& thick, int16_t& k) {
    DrawFrame(s, X, Y + 27, X + 169, Y + 39, thin, thick);
    s.FontBold = true;
    if (k >= 1 && k <= 3) PrintAt(s, X + 3, Y + 28, kAlteAspecte[k - 1]);
}

}  // namespace printform

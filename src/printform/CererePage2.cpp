// The page-2 driver and the drawers of the children's sections of the request form.
#include "printform/CererePage2.h"

#include "printform/ActIdentitate.h"
#include "printform/CererePage2Filler.h"
#include "printform/ConcluziiAncheta.h"
#include "printform/FormDrawing.h"
#include "printform/PageDrivers.h"

namespace printform {

namespace {

// Indexed by `which` − 1 in DrawCopiiHeadings: 1 is section C and 2 is section D.
const char* const kHeadings[] = {
    "C. Va rugam sa aprobati acordarea stimulentului educational pentru copii:",
    "D. Alti copii ai familiei:",
};

// These rows are shared by the block form and the row form. The offsets are taken from the cells'
// origin, which sits 5 mm above the block or row origin, so "Numele" lands at Y − 5 + 16.
const LabelledComb kCopilRows[] = {
    {{16.5f, 16, "Numele"}, {28.5f, 16, 30, 135.1f}},
    {{16.5f, 20, "Prenumele"}, {33.5f, 21, 29, 130.75f}},
    {{5, 26, "Cod numeric personal"}, {39, 26, 16, 72.25f}},
};
// The document row of the block form: its first label bold, the others not.
const LabelledComb kCopilAct = {{3, 31, "Act identitate/doveditor* (copie atasata)"}, {64, 32, 4, 18}};
// Printed in the plain weight after the bold first label; 3 and 7 cells spanning 13.5 and 31.5 mm.
const LabelledComb kCopilActRest[] = {
    {{86, 31, "Seria"}, {96, 32, 3, 13.5f}},
    {{113, 31, "Nr"}, {120, 32, 7, 31.5f}},
};

// Boxes sit in columns at dx 40, 74 and 108 and rows at dy 8, 13 and 18. In the first block a
// filler mark lands at x0 − 7.5 + 9 + 39.5 = x0 + 41, 1 mm inside the box at x0 + 40, and at the
// box's own height.
const ChoiceAt kRudenie[] = {
    {40, 8, 45, 8, "copil natural"},
    {40, 13, 45, 13, "copil in tutela"},
    {74, 8, 79, 8, "copil adoptat"},
    {74, 13, 79, 13, "copil in curatela"},
    {108, 8, 113, 8, "copil in plasament familial"},
    {108, 13, 113, 13, "copil incredintat in vederea adoptiei"},
    {40, 18, 45, 18, "copil in intretinere, cu parinti plecati la munca in strainatate"},
};

}  // namespace

// The int parameter is unused; the pens come from the surface, and only a preview is cleared
// first. Tip 1 fills the data and draws the request form, and Tip 3 draws the form without data.
// Tip 2 draws the conclusions and the applicant's name, and Tip 4 the conclusions alone. Any other
// value leaves the page blank.
void DrawCererePage2(PageSurface& s, int&, uint8_t& Tip) {
    const Pens pens = PensFor(s);
    if (s.IsPreview()) s.Cls();
    int thin = pens.thin, thick = pens.thick;
    s.FontName = kTextFont;
    // The origin is reset on every call; x0 refers to the global itself, while y0 is a copy.
    Page2X0 = 25;
    Page2Y0 = 1;
    float& x0 = Page2X0;
    const float y0 = Page2Y0;

    // The data goes first; the form is drawn over it.
    if (Tip == 1) {
        // The data goes 7.5 mm left of the form origin, and each filler adds its own offsets from
        // there.
        float xData = x0 - 7.5f;
        for (uint8_t k = 1; k <= 3; ++k) FillCopiiSolicitati(s, k, xData);
        for (uint8_t r = 1; r <= 4; ++r) {
            // The rows are 20 mm apart. For r = 1, y = 183, which FillAltiCopii moves to 202.5.
            // The name at + 3.75 then lands near the "Numele" label of the row drawn at 196 − 5 +
            // 16 = 207.
            float y = y0 + 182 + 20 * (r - 1);
            FillAltiCopii(s, r, xData, y);
        }
    }
    if (Tip == 1 || Tip == 3) {
        uint8_t which = 1;
        float y = y0 + 1;
        DrawCopiiHeadings(s, x0, y, thin, thick, which);
        for (uint8_t k = 1; k <= 3; ++k) {
            // The blocks are 55 mm apart: y = 1, 56 and 111 with y0 = 1. This is the same pitch
            // FillCopiiSolicitati uses for its data.
            y = y0 + 55 * (k - 1);
            DrawCopilBlock(s, k, x0, y, thin, thick);
        }
        // The footnote goes under the third block, 3 mm further left than the form.
        float xFootnote = x0 - 3;
        y = y0 + 164;
        DrawActIdentitateFootnote(s, xFootnote, y, thin, thick);
        which = 2;
        // Section D's heading and its first row share y0 + 195; the row's cells start 5 mm higher.
        y = y0 + 195;
        DrawCopiiHeadings(s, x0, y, thin, thick, which);
        for (uint8_t r = 1; r <= 4; ++r) {
            y = y0 + 195 + 20 * (r - 1);
            DrawAltCopilRow(s, r, x0, y, thin, thick);
        }
    } else if (Tip == 2 || Tip == 4) {
        float y = y0 + 10;
        DrawConcluziiAncheta(s, x0, y, thin, thick);
    }
    if (Tip == 2) {
        // Here x = 42 and y = 72, and FillNumeTitularAncheta adds (8, 23), so the name prints at
        // (50, 95). That is the row of "SOLICITANT", which DrawConcluziiAncheta draws at y0 + 10 +
        // 84 = 95, to the right of the label.
        float x = x0 + 17, y = y0 + 71;
        FillNumeTitularAncheta(s, x, y);
    }
}

void DrawCopiiHeadings(PageSurface& s, float& X, float& Y, int&, int&, uint8_t& which) {
    SetFont(s, kTextFont, 10, true);
    s.FontItalic = false;
    s.FontUnderline = true;
    // Only 1 and 2 print a heading; any other value still sets the font but prints nothing. The
    // pens are not used.
    if (which == 1 || which == 2) PrintAt(s, X + 3, Y + 1, kHeadings[which - 1]);
}

// The block's parts go at fixed steps below its origin: the cell frame from Y + 9 to Y + 32, the
// kinship frame from Y + 33, and the kindergarten frame from Y + 50.
void DrawCopilBlock(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick) {
    float y = Y - 5;
    uint8_t form = 1;
    int bottom = 0;
    DrawCopilCells(s, n, X, y, thin, thick, form, bottom);
    y = Y + 26;
    DrawRudenieCopil(s, X, y, thin, thick);
    y = Y + 48;
    DrawGradinitaCopil(s, X, y, thin, thick);
}

void DrawAltCopilRow(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick) {
    float y = Y - 5;
    uint8_t form = 2;
    // With the cells starting at Y − 5, a bottom of 32 gives a frame from Y + 9 to Y + 27, with no
    // document row.
    int bottom = 32;
    DrawCopilCells(s, n, X, y, thin, thick, form, bottom);
}

void DrawCopilCells(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick, uint8_t& form,
                    int& frameBottom) {
    DrawFrame(s, X, Y + 14, X + 169, Y + (frameBottom == 0 ? 37 : frameBottom), thin, thick);
    SetFont(s, kTextFont, 20, true);
    s.FontUnderline = false;
    // The ordinal, e.g. "2." for n = 2, is printed in 20 pt bold before the size drops to 10 for
    // the rows.
    PrintAt(s, X + 8, Y + 16, QString::number(n) + QLatin1Char('.'));
    s.FontSize = 10;
    for (const LabelledComb& r : kCopilRows) PrintLabelledComb(s, X, Y, r);
    if (form == 1) {
        // Only the block form adds the document row. Its first label is bold, and bold is off
        // again before Seria and Nr.
        s.FontBold = true;
        PrintLabelledComb(s, X, Y, kCopilAct);
        s.FontBold = false;
        for (const LabelledComb& r : kCopilActRest) PrintLabelledComb(s, X, Y, r);
    }
}

void DrawRudenieCopil(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    // The frame from Y + 7 to Y + 23 holds the box rows at dy 8, 13 and 18.
    DrawFrame(s, X, Y + 7, X + 169, Y + 23, thin, thick);
    SetFont(s, kTextFont, 10, true);
    PrintAt(s, X + 2, Y + 8, "Relatia de rudenie cu");
    PrintAt(s, X + 2, Y + 12, "persoana indreptatita?");
    s.FontBold = false;
    s.FontUnderline = true;
    for (const ChoiceAt& c : kRudenie) {
        DrawCheckBox(s, X + c.boxDx, Y + c.boxDy);
        PrintAt(s, X + c.textDx, Y + c.textDy, c.text);
    }
}

void DrawGradinitaCopil(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    DrawFrame(s, X, Y + 2, X + 169, Y + 14, thin, thick);
    SetFont(s, kTextFont, 10, true);
    s.FontItalic = false;
    s.FontUnderline = false;
    PrintAt(s, X + 2, Y + 4, "Copilul este inscris la gradinita");
    PrintAt(s, X + 2, Y + 8, "pentru anul scolar");
    // Two dotted fill-in lines follow the captions: 126 dots on the first line and 63 after
    // "pentru anul scolar". FillGradinitaCopil writes the kindergarten and the school year onto
    // them.
    PrintAt(s, X + 49, Y + 4, Dots(126));
    PrintAt(s, X + 30, Y + 8, Dots(63));
}

}  // namespace printform

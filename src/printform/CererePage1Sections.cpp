// The middle of page 1: civil status, contact data, studies, professional situation, legal
// capacity and social benefits. Fixed texts and check boxes only; the filler ticks them.
#include "printform/CererePage1.h"
#include "printform/FormDrawing.h"

namespace printform {

namespace {

// Civil status: the first box is drawn before the choices, right after the question.
const ChoiceAt kStareCivila[] = {
    {75, 3, 80, 3, "necasatorit(a)"},
    {40, 3, 45, 3, "casatorit(a)"},
    {40, 8, 45, 8, "vaduv(a)"},
    {125, 3, 130, 3, "uniune consensuala"},
    {125, 8, 130, 8, "despartit(a) in fapt"},
    {75, 8, 80, 8, "divortat(a)"},
};

// Each row is a label followed by its comb, placed from the section origin. The base-line length
// is the cell count times the 4.5 mm pitch, so the line ends on the last tick: Strada 33 × 4.5 =
// 148.5, Judet 19 × 4.5 = 85.5. Rows sit 5 mm apart, from Y + 10 down to the Telefon and Mobil row
// at Y + 30, inside the frame that ends at Y + 35.
const LabelledComb kDateContact[] = {
    {{3, 10, "Strada"}, {15, 10, 33, 148.5f}},
    {{3, 15, "Nr"}, {10, 15, 5, 22.5f}},
    {{37, 15, "Bl."}, {43, 15, 5, 22.5f}},
    {{70, 15, "Sc."}, {76, 15, 2, 9}},
    {{89, 15, "Et."}, {95, 15, 2, 9}},
    {{107, 15, "Apart."}, {118, 15, 4, 18}},
    {{140, 15, "Sector"}, {150, 15, 2, 9}},
    {{3, 20, "Localitatea"}, {20, 20, 32, 144}},
    {{6, 25, "Judet"}, {16, 25, 19, 85.5f}},
    {{3, 30, "Telefon"}, {16, 30, 14, 63}},
    {{84, 30, "Mobil"}, {95, 30, 14, 63}},
};

// A single row of four choices at dy 2, each box 5 mm left of its caption, so they fit the 7 mm
// frame of DrawStudii.
const ChoiceAt kStudii[] = {
    {40, 2, 45, 2, "Fara studii"},
    {74, 2, 79, 2, "Generale"},
    {108, 2, 113, 2, "Medii"},
    {140, 2, 145, 2, "Superioare"},
};

// Column by column, upper box then lower box.
const ChoiceAt kSituatieProfesionala[] = {
    {27, 3, 32, 3, "salariat"},        {27, 8, 32, 8, "independent"},
    {61, 3, 66, 3, "pensionar"},       {61, 8, 66, 8, "lucrator agricol"},
    {95, 3, 100, 3, "somer"},          {95, 8, 100, 8, "lucrator ocazional"},
    {129, 3, 134, 3, "student"},       {129, 8, 134, 8, "elev"},
};

// The request's two heading lines sit at dy 2 and 7.
const TextAt kCapacitateHeadingRequest[] = {
    {3, 2, "In conformitate cu"},
    {3, 7, "prevederile legale, sunt:"},
};
// The inquiry needs a third line, so its lines start at dy 0 and step by 4; they still fit the 13
// mm frame.
const TextAt kCapacitateHeadingInquiry[] = {
    {3, 0, "In conformitate cu"},
    {3, 4, "prevederile legale,"},
    {3, 8, "solicitantul poate fi:"},
};
// A null box offset marks a second caption line without a box of its own.
struct CapacitateItem {
    // When true, only a 4 mm box is drawn at the offset and text stays null; when false, only the
    // text is printed.
    bool box;
    float dx, dy;
    const char* text;
};
const CapacitateItem kCapacitate[] = {
    {true, 40, 4, nullptr},   {false, 45, 4, "Parinte major"},
    {true, 74, 4, nullptr},   {false, 79, 4, "Reprezentant legal"}, {false, 82, 8, "al parintelui minor"},
    {true, 118, 4, nullptr},  {false, 123, 4, "Reprezentant legal"}, {false, 123, 8, "al copilului"},
};

// Two choices on one row, with the same 5 mm box-to-caption step as the studies row.
const ChoiceAt kBeneficii[] = {
    {40, 2, 45, 2, "ajutor social"},
    {74, 2, 79, 2, "alocatie pentru familiile cu copii"},
};

// Draws each choice in table order, box first and caption second, with X and Y taken by value. N
// is deduced from the array, so a row added to a table needs no other change. The font is left as
// the caller set it.
template <size_t N>
void DrawChoices(PageSurface& s, float X, float Y, const ChoiceAt (&choices)[N]) {
    for (const ChoiceAt& c : choices) {
        DrawCheckBox(s, X + c.boxDx, Y + c.boxDy);
        PrintAt(s, X + c.textDx, Y + c.textDy, c.text);
    }
}

// Face, bold on, italic off and 10 pt, as every heading of these sections begins.
void HeadingFont(PageSurface& s) {
    // Underline is left as it was; the callers switch it on themselves after the heading.
    SetFont(s, kTextFont, 10, true);
    s.FontItalic = false;
}

}  // namespace

// The first choice is drawn apart so its box comes while the heading font is still bold, and only
// its caption uses the plain underlined font. The loop then starts at index 1, so no choice is
// drawn twice.
void DrawStareCivila(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    // The frame runs 12 mm down from Y + 2, so the boxes at dy 3 and 8 lie inside it.
    DrawFrame(s, X, Y + 2, X + 169, Y + 14, thin, thick);
    SetFont(s, kTextFont, 10, true);
    PrintAt(s, X + 3, Y + 6, "Starea civila?");
    const ChoiceAt& first = kStareCivila[0];
    DrawCheckBox(s, X + first.boxDx, Y + first.boxDy);
    s.FontBold = false;
    s.FontUnderline = true;
    PrintAt(s, X + first.textDx, Y + first.textDy, first.text);
    for (size_t i = 1; i < std::size(kStareCivila); ++i) {
        const ChoiceAt& c = kStareCivila[i];
        DrawCheckBox(s, X + c.boxDx, Y + c.boxDy);
        PrintAt(s, X + c.textDx, Y + c.textDy, c.text);
    }
}

void DrawDateContact(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    DrawFrame(s, X, Y + 1, X + 169, Y + 35, thin, thick);
    // Every font field is set directly here rather than through SetFont; size 10 serves both the
    // heading and the labels.
    s.FontName = kTextFont;
    s.FontItalic = false;
    s.FontBold = true;
    s.FontSize = 10;
    PrintAt(s, X + 3, Y + 2, "Date de contact:");
    s.FontBold = false;
    s.FontSize = 10;
    // Each row prints its label, then its comb. For example, "Apart." goes at (X + 107, Y + 15)
    // with four cells from X + 118 spanning 18 mm.
    for (const LabelledComb& r : kDateContact) {
        PrintAt(s, X + r.label.dx, Y + r.label.dy, r.label.text);
        DrawComb(s, X + r.comb.dx, Y + r.comb.dy, r.comb.cells, r.comb.length);
    }
}

// A one-row section: the frame is 7 mm high, and the heading and the boxes are both at dy 2.
void DrawStudii(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    DrawFrame(s, X, Y, X + 169, Y + 7, thin, thick);
    HeadingFont(s);
    PrintAt(s, X + 3, Y + 2, "Situatia scolara?");
    s.FontBold = false;
    s.FontUnderline = true;
    DrawChoices(s, X, Y, kStudii);
    // Underline is switched off after the choices, so the next section starts plain.
    s.FontUnderline = false;
}

void DrawSituatieProfesionala(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    DrawFrame(s, X, Y + 2, X + 169, Y + 18, thin, thick);
    HeadingFont(s);
    // The heading is split over two lines, at dy 7 and 11, inside the 16 mm frame.
    PrintAt(s, X + 6, Y + 7, "Situatia");
    PrintAt(s, X + 3, Y + 11, "profesionala?");
    s.FontBold = false;
    s.FontUnderline = true;
    // The eight choices fill two rows at dy 3 and 8.
    DrawChoices(s, X, Y, kSituatieProfesionala);
    s.FontUnderline = false;
    // "Altele" followed by 100 full stops forms a fill-in line on a third row at dy 13, above the
    // frame's bottom at Y + 18, printed after underline is off.
    PrintAt(s, X + 28, Y + 13, QStringLiteral("Altele") + Dots(100));
}

void DrawCapacitateLegala(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip) {
    DrawFrame(s, X, Y, X + 169, Y + 13, thin, thick);
    s.FontName = kTextFont;
    s.FontBold = true;
    s.FontItalic = false;
    // Tip 1 and 3 print the request heading, and Tip 2 and 4 the inquiry heading. Any other Tip
    // prints no heading but still draws the frame and the choices.
    if (Tip == 1 || Tip == 3) {
        s.FontSize = 10;
        for (const TextAt& t : kCapacitateHeadingRequest) PrintAt(s, X + t.dx, Y + t.dy, t.text);
    } else if (Tip == 2 || Tip == 4) {
        // The inquiry keeps the size the professional situation left.
        for (const TextAt& t : kCapacitateHeadingInquiry) PrintAt(s, X + t.dx, Y + t.dy, t.text);
    }
    s.FontBold = false;
    s.FontUnderline = true;
    // Items are drawn in table order. A box item draws only its box and a caption item only its
    // text, so the null text of a box item is never printed.
    for (const CapacitateItem& c : kCapacitate) {
        if (c.box) DrawCheckBox(s, X + c.dx, Y + c.dy);
        else PrintAt(s, X + c.dx, Y + c.dy, c.text);
    }
}

void DrawBeneficiiSociale(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    // Same layout as DrawStudii with two choices; underline is not switched off here.
    DrawFrame(s, X, Y, X + 169, Y + 7, thin, thick);
    HeadingFont(s);
    PrintAt(s, X + 3, Y + 2, "Si sunt beneficiar de:");
    s.FontBold = false;
    s.FontUnderline = true;
    DrawChoices(s, X, Y, kBeneficii);
}

}  // namespace printform

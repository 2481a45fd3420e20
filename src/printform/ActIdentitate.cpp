/*
 * Draws section B (the partner), the identity-document box and the footnote listing
 * identity-document kinds, each from constant tables of texts and combs placed at offsets from the
 * caller's X and Y. Font state carries from one call into the next: DrawPartenerSection leaves the
 * face set and underline on, and DrawActIdentitate sets neither, so it draws with whatever the
 * call before it left.
 */
#include "printform/ActIdentitate.h"

#include "printform/FormDrawing.h"

namespace printform {

namespace {

// Surname, first name and personal code, each a label and its comb, both positioned relative to X
// and Y by PrintLabelledComb.
const LabelledComb kPartenerRows[] = {
    {{1, 16, "Numele"}, {14, 16, 34, 153.25f}},
    {{1, 20, "Prenumele"}, {19, 21, 33, 149}},
    {{5, 26, "Cod numeric personal"}, {40, 26, 16, 72.25f}},
};

// The heading row is bold, the rest not.
const LabelledComb kActHeading = {{3, 3, "Act de identitate/doveditor* (copie atasata)"}, {72, 3, 3, 14}};
// Series and number share the heading's row at offset 3; issuer and issue date sit lower, with
// each comb one below its label.
const LabelledComb kActRows[] = {
    {{88, 3, "Seria"}, {98, 3, 3, 13.5f}},
    {{115, 3, "Nr"}, {122, 3, 7, 31.5f}},
    {{3, 7, "Eliberat de"}, {23, 8, 16, 72}},
    {{100, 7, "La data de"}, {118, 8, 8, 36}},
};

// Three columns: a head (underlined) and its lines.
struct FootnoteColumn {
    TextAt head;
    TextAt lines[5];
    // How many entries of lines are used (5, 3 and 2 below); the rest stay empty and are never
    // printed, so it must not exceed 5.
    int count;
};
const FootnoteColumn kFootnote[] = {
    {{3, 11, "(*)Pentru cetatenii romani:"},
     {{3, 14, "CN - certificat de nastere"},
      {3, 17, "BI - buletin de identitate"},
      {3, 20, "CI - carte de identitate "},
      {3, 23, "CIP - carte de identitate provizorie "},
      {3, 26, "P - pasaport"}},
     5},
    {{56, 11, "(*)Pentru cetatenii straini sau apatrizi:"},
     {{56, 14, "PST - permis de sedere temporara"},
      {56, 17, "DI - document de identitate"},
      {56, 20, "PSTL - permis de sedere pe termen lung"}},
     3},
    {{106, 11, "(*)Pentru cetatenii UE, SEE sau din Conf.Elvetiana"},
     {{106, 14, "CIN - certificat inregistrare"}, {106, 17, "CR - carte de rezidenta"}},
     2},
};

}  // namespace

void DrawPartenerSection(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& variant) {
    DrawFrame(s, X, Y + 8, X + 169, Y + 40, thin, thick);
    s.FontName = kTextFont;
    s.FontBold = true;
    s.FontItalic = false;
    s.FontUnderline = true;
    s.FontSize = 10;
    // Variants 1 and 3 head the section as the applicant, 2 and 4 as the partner; any other value
    // prints no heading at all.
    if (variant == 1 || variant == 3) PrintAt(s, X + 3, Y + 9, "B. Subsemnatul(a):");
    else if (variant == 2 || variant == 4) PrintAt(s, X + 3, Y + 9, "B. Impreuna cu partenerul(a):");
    s.FontUnderline = false;
    s.FontSize = 10;
    for (const LabelledComb& r : kPartenerRows) PrintLabelledComb(s, X, Y, r);
    PrintAt(s, X + 11, Y + 34, "Cetatenia?");
    DrawCheckBox(s, X + 40, Y + 34);
    s.FontBold = false;
    // Underline is still on when the function returns, and the identity-document box drawn next
    // inherits it.
    s.FontUnderline = true;
    PrintAt(s, X + 46, Y + 34, "Romana");
    DrawCheckBox(s, X + 84, Y + 34);
    PrintAt(s, X + 90, Y + 34, "Alte tari");
    DrawFillInLine(s, X + 108, Y + 37, X + 160, Y + 37);
}

void DrawActIdentitate(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    DrawFrame(s, X, Y + 2, X + 169, Y + 12, thin, thick);
    // Face and underline come from the section drawn before (underlined Times New Roman).
    s.FontSize = 10;
    s.FontBold = true;
    s.FontItalic = false;
    PrintLabelledComb(s, X, Y, kActHeading);
    s.FontBold = false;
    for (const LabelledComb& r : kActRows) PrintLabelledComb(s, X, Y, r);
}

// Eight-point, each column's head underlined and its lines not; the face is whatever the surface
// already holds, and neither pen width is used.
void DrawActIdentitateFootnote(PageSurface& s, float& X, float& Y, int&, int&) {
    s.FontBold = false;
    s.FontSize = 8;
    for (const FootnoteColumn& c : kFootnote) {
        s.FontUnderline = true;
        PrintAt(s, X + c.head.dx, Y + c.head.dy, c.head.text);
        s.FontUnderline = false;
        for (int i = 0; i < c.count; ++i) PrintAt(s, X + c.lines[i].dx, Y + c.lines[i].dy, c.lines[i].text);
    }
}

}  // namespace printform

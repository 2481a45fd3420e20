/*
 * Draws page 2 of the field inquiry and prints the applicant's name on it. DrawConcluziiAncheta
 * first reads the town hall's locality, then draws a 166 by 100 frame and walks the kConcluzii
 * table item by item. Below the frame it prints four notice lines, the second prefixed with the
 * locality. FillNumeTitularAncheta reads the printed request and its first member, and prints that
 * person's surname and first name in the request colour.
 */
#include "printform/ConcluziiAncheta.h"

#include "core/Globals.h"
#include "printform/FillerData.h"
#include "printform/FormDrawing.h"
#include "printform/PageDrivers.h"

namespace printform {

namespace {

// Text prints at (dx1, dy1) and ignores the second point. Box and Line use both points, as corners
// or as ends; the first box, from (25, 12) to (30, 16), is 5 by 4.
enum class Item { Text, Box, Line };
struct ConcluziiItem {
    Item kind;
    float dx1, dy1, dx2, dy2;
    const char* text;
};
// Everything below "Concluzii" down to the second "SEMNATURA", in drawing order.
const ConcluziiItem kConcluzii[] = {
    {Item::Text, 3, 12, 0, 0, "Se propune"},
    {Item::Box, 25, 12, 30, 16, nullptr},
    {Item::Text, 32, 12, 0, 0, "acordarea"},
    {Item::Line, 55, 16, 140, 16, nullptr},
    {Item::Box, 25, 17, 30, 21, nullptr},
    {Item::Text, 32, 17, 0, 0, "neacordarea"},
    {Item::Line, 55, 21, 140, 21, nullptr},
    {Item::Text, 3, 28, 0, 0, "MOTIVATIA:"},
    {Item::Text, 3, 78, 0, 0, "AM LUAT LA CUNOSTINTA"},
    {Item::Text, 3, 84, 0, 0, "SOLICITANT"},
    {Item::Line, 25, 88, 65, 88, nullptr},
    {Item::Text, 3, 92, 0, 0, "SEMNATURA"},
    {Item::Line, 25, 95, 58, 95, nullptr},
    {Item::Text, 88, 78, 0, 0, "INTOCMIT"},
    {Item::Line, 108, 81, 148, 81, nullptr},
    {Item::Text, 88, 92, 0, 0, "SEMNATURA"},
    {Item::Line, 110, 95, 148, 95, nullptr},
};

const char* const kNotice1 =
    "Am luat la cunostinta ca informatiile din prezenta cerere si din actele depuse la aceasta , vor fi "
    "prelucrate de";
const char* const kNotice2 =
    "ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679  privind protectia persoanelor";
const char* const kNotice3 =
    "fizice \xC3\xAEn ceea ce priveste prelucrarea datelor cu caracter personal, si libera circulatie a acestor date.";
const char* const kNotice4 = "Pentru informatii suplimentare puteti accesa ";

}  // namespace

void DrawConcluziiAncheta(PageSurface& s, float& X, float& Y, int& thin, int& thick) {
    QString prefix;
    db::Recordset primarie = ReadPrimarie(BazaTiparire());
    // With no town-hall row the prefix stays empty, and the second notice line starts directly
    // with the agency name.
    if (!primarie.eof()) prefix = "SPAS " + primarie.text("Localitate") + "/";

    DrawFrame(s, X, Y, X + 166, Y + 100, thin, thick);
    // "Concluzii" keeps the size and weight the surface has.
    s.FontUnderline = true;
    PrintAt(s, X + 3, Y + 1, "Concluzii");
    s.FontItalic = false;
    s.FontUnderline = false;
    s.FontSize = 10;
    // Bold is not touched before the table, so the table prints in the surface's weight; bold is
    // turned off only for the notice.
    for (const ConcluziiItem& c : kConcluzii) {
        switch (c.kind) {
        case Item::Text: PrintAt(s, X + c.dx1, Y + c.dy1, c.text); break;
        case Item::Box: s.Box(X + c.dx1, Y + c.dy1, X + c.dx2, Y + c.dy2); break;
        case Item::Line: s.Line(X + c.dx1, Y + c.dy1, X + c.dx2, Y + c.dy2); break;
        }
    }
    s.FontBold = false;
    // The notice starts at Y + 105, below the frame's bottom at Y + 100. Its lines are 4 mm apart,
    // with a 6 mm gap before the web address.
    PrintAt(s, X + 1, Y + 105, kNotice1);
    PrintAt(s, X + 1, Y + 109, prefix + QString::fromUtf8(kNotice2));
    PrintAt(s, X + 1, Y + 113, kNotice3);
    PrintAt(s, X + 1, Y + 119, QString::fromUtf8(kNotice4) + kAgentieWeb);
}

void FillNumeTitularAncheta(PageSurface& s, float& X, float& Y) {
    db::Database& d = BazaTiparire();
    db::Recordset cerere = ReadCerere(d, CerereTiparita());
    db::Recordset titular;
    // With no request row or a null first-member id, titular stays empty and no name is printed.
    if (!cerere.eof() && !cerere.isNull("MembruID1"))
        titular = ReadMembruCerere(d, cerere.integer("MembruID1"), cerere.integer("CerereID"));
    if (!titular.eof()) {
        s.ForeColor = unsigned(CuloareCerere);
        s.FontUnderline = false;
        s.FontBold = true;
        s.FontSize = 8;
        s.FontName = kDataFont;
        // Two spaces separate the surname from the first name.
        PrintAt(s, X + 8, Y + 23, titular.text("Nume") + "  " + titular.text("Prenume"));
    }
    // The colour goes back to black whether or not a name was printed.
    s.ForeColor = 0;
}

}  // namespace printform

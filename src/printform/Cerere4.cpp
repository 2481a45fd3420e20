/*
 * Draws page 4 of the request form: the income-table header and six sections, investments
 * (categories 26 to 30), pensions (31 to 40), allowances (41 to 44), child-raising allowances (45
 * to 48), permanent allowances (49 to 57) and agricultural income (58 to 61). Each section is a
 * constant table of drawing operations, given as offsets from the Y its function receives and run
 * through DrawOps with the page's thin and thick widths. DrawCererePage4 fixes the origin at 25,
 * 10, draws the thick page frame, calls FillVenituriPage4 when IsFilled(Tip) holds, then draws the
 * header and each section at its own fixed offset from that origin, top to bottom.
 */
#include "printform/Cerere4.h"

#include "printform/IncomeTable.h"
#include "printform/PageDrivers.h"
#include "printform/VenituriFill.h"

namespace printform {

namespace {

// Categories 26 to 30.
constexpr DrawOp kInvestitii[] = {
    B(2, 1, 163, 27), S(11, 5, 11, 27), S(98, 5, 98, 27), C(5, 27), F(5),
    T(3, 1.25, "VENITURI DIN INVESTITII"),
    P(8.75), P(12.5), P(16.25), P(23.25),
    Code(5.25, "26"), Lbl(5.25, "Dividende"),
    Code(9, "27"), Lbl(9, "Venituri impozabile din dobanzi"),
    Code(12.75, "28"), Lbl(12.75, "Castiguri din transferul titlurilor de valoare"),
    Doc(12.75, "adeverinta eliberata de"), Doc(16.5, "Adm. financiara"),
    Code(17.5, "29"),
    Lbl(16.5, "Venituri din operatiuni de vanzare-cumparare de valuta la termen,"),
    Lbl(19.75, "pe baza de contract, precum si orice alte operatiuni similare"),
    Code(23.75, "30"), Lbl(23.5, "Venituri din lichidarea unei persoane juridice"),
};

// Categories 31 to 40: three title boxes, each above its own box of rows.
constexpr DrawOp kPensii[] = {
    B(2, 1, 163, 8.5), S(2, 4.75, 163, 4.75),
    T(4, 1.25, "PENSII"), T(4, 5, "PENSII DE STAT"),
    B(2, 8.5, 163, 27.25), S(11, 8.5, 11, 27.25), S(98, 8.5, 98, 27.25), C(8.5, 27.25),
    P(12.25), P(16), P(19.75), P(23.5),
    Code(8.75, "31"), Lbl(8.75, "Pensia pentru limita de varsta"),
    Code(12.5, "32"), Lbl(12.5, "Pensia anticipata"),
    Code(16.25, "33"), Lbl(16.25, "Pensia anticipata partiala"),
    Doc(15, "mandat postal/ extras de "), Doc(18.75, "cont/ decizie"),
    Code(20, "34"), Lbl(20, "Pensia de invaliditate"),
    Code(23.75, "35"), Lbl(23.75, "Pensia de urmas"),
    B(2, 27.25, 163, 31), T(4, 27.75, "PENSII AGRICULTORI"),
    B(2, 31, 163, 38), S(11, 31, 11, 38), S(98, 31, 98, 38), C(31, 38),
    Code(32.5, "36"), Lbl(32.5, "Pensie agricultor"),
    Doc(31.25, "mandat postal/ extras de"), Doc(34.75, "cont/ decizie"),
    B(2, 38, 163, 42), T(4, 38.25, "PENSII MILITARE"),
    B(2, 42, 163, 57), S(11, 42, 11, 57), S(98, 42, 98, 57), C(42, 57),
    P(45.75), P(49.5), P(53.25),
    Code(42.25, "37"), Lbl(42.25, "Pensie de serviciu"),
    Code(46, "38"), Lbl(46, "Pensia de invaliditate"),
    Code(49.75, "39"), Lbl(49.75, "Pensia de urmas"),
    Code(53.5, "40"), Lbl(53.5, "Pensia I.O.V.R."),
    Doc(46, "mandat postal/ extras de"), Doc(49.75, " cont/ decizie"),
};

// Categories 41 to 44.
constexpr DrawOp kIndemnizatii[] = {
    B(2, 1, 163, 38), S(11, 5, 11, 38), S(98, 5, 98, 38), C(5, 38), F(5),
    T(4, 1.25, "INDEMNIZATII"),
    P(16.25), F(23.75), F(31.25),
    Code(8.5, "41"),
    Lbl(5.25, "Indemnizatia pt oersoanele care si-au pierdut total sau partial"),
    Lbl(8.5, "capacitatea de munca ca urmare a participarii la revolutie si pt."),
    Lbl(12.25, "urmasii acestora"),
    Doc(12.25, "mandat postal/ extras de"), Doc(16, "cont/ decizie"),
    Code(17.5, "42"),
    Lbl(16.5, "Indemnizatia de insotitor pentru pensionari gr. I"),
    Lbl(19.75, "invaliditate/nevazatori handicap grav"),
    Code(25.5, "43"), Lbl(25.5, "Indemnizatia pentru incapacitatea temporara de munca"),
    Doc(24, "adeverinta eliberata de"), Doc(27.5, "angajator"),
    Code(32, "44"),
    Lbl(31.5, "Indemnizatia lunara pentru activitatea de liber profesionist a"),
    Lbl(34.75, "artisitlor interpreti sau executanti"),
};

// Categories 45 to 48.
constexpr DrawOp kCrestereCopil[] = {
    B(2, 1, 163, 27.25), F(5), S(11, 5, 11, 27.25), S(98, 5, 98, 27.25), C(5, 27.25),
    F(12.5), P(20), P(23.75),
    T(4, 1.25, "INDEMNIZATII SI STIMULENTE PENTRU CRESTEREA COPILULUI"),
    Code(7, "45"), Lbl(7, "Indemnizatia pentru maternitate"),
    Code(14.5, "46"),
    Lbl(13, "Indemnizatia pentru cresterea copilului pana la varsta de 1, 2 sau 3"),
    Lbl(16.75, "ani"),
    Code(20.25, "47"), Lbl(20.25, "Stimulent lunar/de insertie"),
    Code(24, "48"), Lbl(24, "Indemnizatia si ajutoare pentru cresterea copilului cu handicap"),
    Doc(5.25, "adeverinta eliberata de"), Doc(9, "angajator"),
    Doc(16.75, "mandat postal/ extras de "), Doc(20.25, "cont/ decizie"),
};

// Categories 49 to 57.
constexpr DrawOp kIndemnizatiiPermanente[] = {
    B(2, 1, 163, 65.25), F(5), S(11, 5, 11, 65.25), S(98, 5, 98, 65.25), C(5, 65.25),
    P(12.5), P(20), P(27.75), P(38.75), P(50.25), P(54), P(57.75), P(61.5),
    T(4, 1.5, "INDEMNIZATII CU CARACTER PERMANENT"),
    Code(7, "49"),
    Lbl(5.25, "Indemnizatia lunara acordata magistratiilor inlaturati din justitie"),
    Lbl(9, "din considerente politice"),
    Code(14.5, "50"),
    Lbl(12.75, "Indemnizatia lunara acordata persoanelor persecutate din motive"),
    Lbl(16.5, "politice sau etnice"),
    Code(22, "51"),
    Lbl(20.25, "Indemnizatia, sporul sau renta acordata invalizilor, veteranilor si"),
    Lbl(24, "vaduvelor de razboi"),
    Code(31.5, "52"),
    Lbl(27.75, "Indemnizatia lunara pentru persoanele care au efectuat stagiul"),
    Lbl(31.5, "militar in cadrul Directiei Generale a Serviciului Muncii in perioada"),
    Lbl(35.25, "1950-1961"),
    Code(42.75, "53"),
    Lbl(39.25, "Indemnizatia lunara pentru pensionarii sistemului de pensii"),
    Lbl(42.75, "membrii ai uniunilor de creatie, legal constituite si recunoscute ca "),
    Lbl(46.5, "persoane juridice de utilitate publica"),
    Code(50.5, "54"), Lbl(50.5, "Indemnizatia lunara pentru persoanele cu handicap"),
    Code(54, "55"), Lbl(54, "Indemnizatia cuvenita revolutionarilor"),
    Code(57.75, "56"), Lbl(57.75, "Indemnizatia de merit acordata in temeiul Legii nr.118/2002"),
    Code(61.5, "57"), Lbl(61.5, "Renta viagera pentru sportivi"),
    Doc(12.75, "mandat postal/ extras de "), Doc(16.5, "cont/ decizie"),
    Doc(42.75, "mandat postal/ extras de"), Doc(46.5, "cont/ decizie"),
};

// Categories 58 to 61.
constexpr DrawOp kAgricole[] = {
    B(2, 1, 163, 50), F(5), S(11, 5, 11, 50), S(98, 5, 98, 50), C(5, 50),
    P(16.5), P(23.75), P(31.25),
    T(4, 1.5, "VENITURI DIN ACTIVITATI AGRICOLE"),
    Code(9.5, "58"),
    Lbl(5.75, "Venituri din cultivarea si valorificarea florilor, legumelor si"),
    Lbl(9.5, "zarzavaturilor. in sere si solarii special destinate acestor scopuri"),
    Lbl(13.25, "si/sau in sistem"),
    Code(18.5, "59"),
    Lbl(16.75, "Venituri din cultivarea si valorificarea arbustilor, plantelor"),
    Lbl(20.25, "decorative si ciupercilor"),
    Code(26, "60"),
    Lbl(24.25, "Venituri din exploatarea pepinierelor viticole si pomicole si altele"),
    Lbl(28, "asemenea"),
    Code(37.25, "61"),
    Lbl(31.75, "Venituri din valorificarea produselor agricole obtinute dupa"),
    Lbl(35.5, "recoltare, in stare naturala, de pe terenurile agricole proprietate"),
    Lbl(39.25, "privata sau luate in arenda, catre unitati specializate pentru"),
    Lbl(43, "colectare, unitati de procesare industriala sau catre alte unitati"),
    Lbl(46.5, "pentru utilizare ca atare"),
    Doc(24.25, "adeverinta eliberata de"), Doc(28, "Adm. financiara"),
};

}  // namespace

// Each section sets the table font and draws with the pen the driver left selected.
void DrawVenituriInvestitii(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // The table's row offsets run from 1 to 27; placed at y0+2 = 12 by the page driver, the
    // section ends at 39.
    DrawOps(s, X, Y, kInvestitii, thin, thick);
}

void DrawVenituriPensii(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // The table draws its three title rows itself, one above each box of rows, so the section
    // spans offsets 1 to 57; placed at y0+29 = 39, it ends at 96.
    DrawOps(s, X, Y, kPensii, thin, thick);
}

void DrawVenituriIndemnizatii(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // Offsets 1 to 38; placed at y0+87 = 97, the section reaches 135.
    DrawOps(s, X, Y, kIndemnizatii, thin, thick);
}

void DrawVenituriCrestereCopil(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // Offsets 1 to 27.25; placed at y0+124 = 134, the section runs from 135 to 161.25.
    DrawOps(s, X, Y, kCrestereCopil, thin, thick);
}

void DrawVenituriIndemnizatiiPermanente(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // Offsets 1 to 65.25, the tallest section on the page; placed at y0+150 = 160, it reaches
    // 225.25.
    DrawOps(s, X, Y, kIndemnizatiiPermanente, thin, thick);
}

void DrawVenituriAgricole(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    // Offsets 1 to 50; placed at y0+214 = 224, the section ends at 274, inside the 278 bottom of
    // the page frame.
    DrawOps(s, X, Y, kAgricole, thin, thick);
}

// Tip only decides, through IsFilled, whether the fill is printed; the layout is the same either
// way.
void DrawCererePage4(PageSurface& s, uint8_t& Tip) {
    const Pens pens = StartPage(s);
    // The page origin.
    const float x0 = 25, y0 = 10;
    // Unlike page 3, the origin is a local constant, and one thick frame from (25, 5) to (191,
    // 278), 166 wide like section E's border, encloses the whole page; it is drawn before anything
    // else, and the thin width is then selected for all that follows.
    s.DrawWidth = pens.thick;
    s.Box(25, 5, 191, 278);
    s.DrawWidth = pens.thin;
    s.FontBold = true;
    // The fill is printed bold first, from 4 above the origin (10 - 4 = 6); bold is off again
    // before the header and the sections.
    if (IsFilled(Tip)) FillVenituriPage4(s, x0, y0 - 4);
    s.FontBold = false;
    // The header sits at y0-10 = 0, so its own offsets place it above the first section, which
    // starts at 12.
    DrawVenituriTableHeader(s, x0, y0 - 10, pens.thin, pens.thick);
    // Each section is called in page order with a Y that is a fixed offset from y0, so moving y0
    // moves the whole page together.
    DrawVenituriInvestitii(s, x0, y0 + 2, pens.thin, pens.thick);
    DrawVenituriPensii(s, x0, y0 + 29, pens.thin, pens.thick);
    DrawVenituriIndemnizatii(s, x0, y0 + 87, pens.thin, pens.thick);
    DrawVenituriCrestereCopil(s, x0, y0 + 124, pens.thin, pens.thick);
    DrawVenituriIndemnizatiiPermanente(s, x0, y0 + 150, pens.thin, pens.thick);
    DrawVenituriAgricole(s, x0, y0 + 214, pens.thin, pens.thick);
}

}  // namespace printform

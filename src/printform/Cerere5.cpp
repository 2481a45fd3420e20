/*
 * Draws page 5 of the form. Each income section is a constant table of drawing operations, and its
 * public drawer sets the table font and replays that table through DrawOps at the origin it is
 * given, so changing a section's layout means editing only its table. DrawCererePage5 starts the
 * page and frames it. When the request is to be filled, it prints the stored values first. It then
 * draws the table header and the sections top to bottom at fixed offsets, and ends with the totals
 * and the declaration. The totals and the declaration share the surface's font state, and the
 * declaration also reads the locality from the print database.
 */
#include "printform/Cerere5.h"

#include "db/Db.h"
#include "printform/IncomeTable.h"
#include "printform/PageDrivers.h"
#include "printform/VenituriFill.h"

namespace printform {

namespace {

// Categories 62 and 63.
constexpr DrawOp kPremii[] = {
    B(2, 1, 163, 20), F(5), S(11, 5, 11, 20), S(98, 5, 98, 20), C(5, 20), P(12.5),
    T(4, 1.25, "VENITURI DIN PREMII SI DIN JOCURI DE NOROC"),
    Code(7, "62"), Lbl(7, "Veniturile din premii ce cuprind veniturile din concursuri"),
    Code(14.5, "63"),
    Lbl(13, "Veniturile din jocuri de noroc ce cuprind castigurile realizate ca"),
    Lbl(16.75, "urmare a participarii la jocuri de noroc, inclusiv cele de tip jack-pot"),
    Doc(9.25, "adeverinta eliberata de"), Doc(13, "Adm. financiara"),
};

// Category 64, whose title has two lines.
constexpr DrawOp kTransferProprietati[] = {
    B(2, 1, 163, 16.5), F(9), S(11, 9, 11, 16.5), S(98, 9, 98, 16.5), C(9, 16.5),
    T(4, 1.25, "VENITULUI DIN TRANSFERUL PROPRIETATILOR IMOBILIARE DIN PATRIMONIUL PERSONAL SI AL"),
    T(4, 5, "DEZMEMBRAMINTELOR ACESTUIA"),
    Code(10.75, "64"),
    Lbl(9.5, "Venituri din transferul dreptului de proprietate si al"),
    Lbl(13.25, "dezmembramintelor acestuia, altele decat cele cu titlu de mostenire"),
    Doc(9.5, "adeverinta eliberata de"), Doc(13.25, "Adm. financiara"),
};

// Categories 65 to 69.
constexpr DrawOp kAlteSurse[] = {
    B(2, 1, 163, 61.25), F(5), S(11, 5, 11, 61.25), S(98, 5, 98, 61.25), C(5, 61.25),
    P(20), P(31.25), P(46.25), P(53.75),
    T(4, 1.25, "VENITURI DIN ALTE SURSE"),
    Code(11, "65"),
    Lbl(5.25, "Prime de asigurari suportate de o persoana fizica independenta sau"),
    Lbl(8.75, "de orice alta entitate, in cadrul unei activitati pentru o persoana"),
    Lbl(12.5, "fizica in legatura cu suportatorul nu are o relatie generatoare de"),
    Lbl(16.25, "veituri si salarii"),
    Code(23.75, "66"),
    Lbl(20.25, "Castiguri primite de la societatile de asigurari, ca urmare a"),
    Lbl(23.75, "contractului de asigurare incheiat intre parti cu ocazia tragerilor de"),
    Lbl(27.5, "amortizare"),
    Code(36.25, "67"),
    Lbl(31.5, "Venituri sub forma diferentelro de pret pentru anumite bunuri,"),
    Lbl(35, "servicii si alte drepturi, primite de persoanel fizice pensionari, fosti"),
    Lbl(38.75, "salariati, potrivit clauzelor contractului de munca sau in baza unor"),
    Lbl(42.5, "legi speciale"),
    Code(48, "68"),
    Lbl(46.5, "Venituri primite de persoanele fizice reprezentand onorarii din"),
    Lbl(50, "activitatea de arbitraj comercial"),
    Code(55.5, "69"),
    Lbl(54, "Venituri din alte surse sunt orice venituri identificate ca fiind"),
    Lbl(57.5, "impozabile"),
    Doc(31, "adeverinta eliberata de"), Doc(34.75, "Adm. financiara"),
};

// Category 70.
constexpr DrawOp kStrainatate[] = {
    B(2, 1, 163, 9), F(5), S(11, 5, 11, 9), S(98, 5, 98, 9), C(5, 9),
    T(4, 1.25, "VENITURI OBTINUTE DIN STRAINATATE"),
    Code(5.25, "70"), Lbl(5.25, "Venituri obtinute din strainatate"),
    Doc(5.25, "Contract de munca"),
};

// Categories 71 to 73; only the rule between 72 and 73 crosses the documents column.
constexpr DrawOp kAlocatii[] = {
    B(2, 1, 163, 16.25), F(5), S(11, 5, 11, 16.25), S(98, 5, 98, 16.25), C(5, 16.25),
    P(8.75), F(12.5),
    T(4, 1.25, "ALOCATII"),
    Code(5.25, "71"), Lbl(5.25, "Alocatia de stat pentru copii"),
    Code(9, "72"), Lbl(9, "Alocatia lunara de plasament"),
    Code(12.75, "73"), Lbl(12.75, "Alocatia de intretinere"),
    Doc(5.25, "mandat postal/ extras de "), Doc(8.75, "cont/ decizie"),
    Doc(12.75, "Hotarare judecatoreasca"),
};

// Categories 74 and 75 with the footnote under the frame.
constexpr DrawOp kBurse[] = {
    B(2, 1, 163, 12.5), F(5), S(11, 5, 11, 12.5), S(98, 5, 98, 12.5), C(5, 12.5), P(8.75),
    T(4, 1.25, "BURSE*"),
    Code(5.25, "74"), Lbl(5.25, " Burse pentru elevi"),
    Code(9, "75"), Lbl(9, "Burse pentru studenti"),
    Doc(5.25, "adeverinta institutie"), Doc(8.75, "invatamant"),
    T(4, 13, "*Cu exceptia burselor de studiu si a burselor sociale precum si a sprijinului "
             "financiar prevazut de H.G. nr.1488/2004"),
};

// Category 76.
constexpr DrawOp kAjutoare[] = {
    B(2, 1, 163, 12.5), F(5), S(11, 5, 11, 12.5), S(98, 5, 98, 12.5), C(5, 12.5),
    T(4, 1.25, "AJUTOARE"),
    Code(7, "76"),
    Lbl(5.5, "Ajutorul banesc lunar pentru persoanele care au devenit incapabile"),
    Lbl(9.25, "de munca in perioada efectuarii unei pedepse privative de libertate"),
    Doc(5.5, "mandat postal /extras de"), Doc(9.25, "cont/ decizie"),
};

// Categories 77 to 79; the frame begins 6 mm below the origin.
constexpr DrawOp kAlteSurseDeVenit[] = {
    B(2, 6, 163, 21.25), F(10), S(11, 10, 11, 21.25), S(98, 10, 98, 21.25), C(10, 21.25),
    P(13.75), P(17.5),
    T(4, 6.25, "ALTE SURSE DE VENIT"),
    Code(10.25, "77"), Lbl(10.25, "Depozite bancare"),
    Code(14, "78"), Lbl(14, "Renta viagera agricola"),
    Code(17.75, "79"), Lbl(17.75, "Alte venituri"),
    Doc(12.25, "adeverinta eliberata de"), Doc(16, "Administratia financiara"),
};


// Setting the table font before every replay keeps each section independent of whatever font the
// previous drawer or the value fill left on the surface.
void section(PageSurface& s, float X, float Y, std::span<const DrawOp> ops, int thin, int thick) {
    SetTableFont(s);
    DrawOps(s, X, Y, ops, thin, thick);
}

// Moves the surface's print position to (x, y) before printing, so each caller states its own
// position instead of relying on where the last print ended.
void textAt(PageSurface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

}  // namespace

void DrawVenituriPremii(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kPremii, thin, thick);
}
void DrawVenituriTransferProprietati(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kTransferProprietati, thin, thick);
}
void DrawVenituriAlteSurse(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kAlteSurse, thin, thick);
}
void DrawVenituriStrainatate(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kStrainatate, thin, thick);
}
void DrawVenituriAlocatii(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kAlocatii, thin, thick);
}
void DrawVenituriBurse(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kBurse, thin, thick);
}
void DrawVenituriAjutoare(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kAjutoare, thin, thick);
}
void DrawVenituriAlteSurseDeVenit(PageSurface& s, float X, float Y, int thin, int thick) {
    section(s, X, Y, kAlteSurseDeVenit, thin, thick);
}

// Draws the two summary rows below the last section. With the driver's Y = y0 + 135.5 = 155.5, the
// first row spans page y 188.5 to 194.5 and the second 195.5 to 201, both from X + 2 to X + 163
// and inside the page frame that ends at 204. DrawVenitCellDividers splits off the value cells
// from X + 133 on.
void DrawVenitTotal(PageSurface& s, float X, float Y, int thin, int thick) {
    s.Box(X + 2, Y + 33, X + 163, Y + 39);
    DrawVenitCellDividers(s, X + 133, Y + 33, Y + 39, thin, thick);
    // The face stays as the sections left it; bold 10 pt carries on into the declaration.
    s.FontBold = true;
    s.FontSize = 10;
    textAt(s, X + 3, Y + 34, QStringLiteral("VENIT LUNAR TOTAL AL FAMILIEI "));
    s.Box(X + 2, Y + 40, X + 163, Y + 45.5);
    DrawVenitCellDividers(s, X + 133, Y + 40, Y + 45.5, thin, thick);
    textAt(s, X + 3, Y + 41, QStringLiteral("VENIT NET LUNAR PE MEMBRU DE FAMILIE "));
}

// Draws the applicant's statement in a box and the personal-data note under it; the pen widths are
// unused. With a row in DatePrimarie, the note's fourth line begins with "SPAS ", the locality and
// a slash; with no row the prefix stays empty and the line starts at "ANPIS/AJPIS".
void DrawDeclaratieSolicitant(PageSurface& s, float X, float Y, int, int) {
    QString prefix;
    db::Recordset primarie = BazaTiparire().query(QStringLiteral("SELECT Localitate FROM DatePrimarie"));
    if (!primarie.eof())
        prefix = QStringLiteral("SPAS ") + primarie.text(QStringLiteral("Localitate")) + QLatin1Char('/');
    // With the driver's X = 24 and Y = 215, this box runs from x 25 to 191, the page frame's
    // width, and from y 216 to 255; the note lines at offsets 47 to 69 fall below it.
    s.Box(X + 1, Y + 1, X + 167, Y + 40);
    // Each line's y is an offset from Y, and every line shares the left margin X + 1.8.
    struct Line {
        double y;
        QString text;
    };
    // The declaration prints in the font the totals left (bold 10 pt).
    const Line declaratie[] = {
        {2, QStringLiteral("F. Solicitantul declara pe propie raspundere sub sanctiunea prevazuta de "
                           "art.326, din Legea 286/2009 privind")},
        {6, QStringLiteral("Codul Penal, cu modificarile si completarile ulterioare, ca datele si "
                           "informatile prezentate sunt complete si")},
        {10, QStringLiteral("corespund realitatii si se obliga sa aduca la cunostinta autoritatilor, in "
                            "scris, orice modificare a situatiei")},
        {14, QStringLiteral("mai sus prezentate care poate conduce la incetarea sau suspendarea "
                            "drepturilor.")},
        {20, QStringLiteral("Data ") + QString(38, QLatin1Char('.'))},
        {28, QStringLiteral("Numele Solicitantului ") + QString(91, QLatin1Char('.'))},
        {34, QStringLiteral("Semnatura ") + QString(34, QLatin1Char('.'))},
    };
    for (const Line& l : declaratie) textAt(s, X + 1.8, Y + l.y, l.text);
    // The note drops to 8 pt, and the surface keeps that size after return; the bold face carried
    // over from the totals stays on.
    s.FontSize = 8;
    const Line nota[] = {
        {47, QStringLiteral("Prin prezenta cerere sunteti informat ca datele cu caracter personal sunt "
                            "prelucrate in scopul si pentru indeplinirea")},
        {51, QStringLiteral("atributiilor legale ale institutiei.")},
        {55, QStringLiteral("Am luat la cunostinta ca informatiile din prezenta cerere si din actele "
                            "atasate la aceasta, vor fi prelucrate de")},
        {59, prefix + QStringLiteral("ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) "
                                     "2016/679  privind protectia persoanelor")},
        {63, QString::fromUtf8("fizice în ceea ce priveste prelucrarea datelor cu caracter personal, si "
                               "libera circulatie a acestor date.")},
        {69, QStringLiteral("Pentru informatii suplimentare privind datele cu caracter personal puteti "
                            "accesa ") + QString::fromUtf8(kAdresaDatePersonale)},
    };
    for (const Line& l : nota) textAt(s, X + 1.8, Y + l.y, l.text);
}

// Draws all of page 5. Tip is only read, through IsFilled; when it reports filled, the stored
// values print before the grid, so the grid is drawn over them.
void DrawCererePage5(PageSurface& s, uint8_t& Tip) {
    const Pens pens = StartPage(s);
    // The page origin.
    const float x0 = 25, y0 = 20;
    // Only the page frame uses the thick pen; the width goes back to thin before anything else is
    // drawn.
    s.DrawWidth = pens.thick;
    s.Box(25, 15, 191, 204);
    s.DrawWidth = pens.thin;
    // Bold is on only while the stored values print and is turned off before the header is drawn.
    s.FontBold = true;
    if (IsFilled(Tip)) FillVenituriPage5(s, x0, y0 - 5);
    s.FontBold = false;
    const int t = pens.thin, k = pens.thick;
    DrawVenituriTableHeader(s, x0, y0 - 10, t, k);
    // Offsets follow each table's height: with y0 = 20 the sections start at Y = 21, 41, 58, 119,
    // 127, 143, 159 and 166, then the totals at 155.5 and the declaration at 215.
    DrawVenituriPremii(s, x0, y0 + 1, t, k);
    DrawVenituriTransferProprietati(s, x0, y0 + 21, t, k);
    DrawVenituriAlteSurse(s, x0, y0 + 38, t, k);
    DrawVenituriStrainatate(s, x0, y0 + 99, t, k);
    DrawVenituriAlocatii(s, x0, y0 + 107, t, k);
    DrawVenituriBurse(s, x0, y0 + 123, t, k);
    DrawVenituriAjutoare(s, x0, y0 + 139, t, k);
    DrawVenituriAlteSurseDeVenit(s, x0, y0 + 146, t, k);
    // The totals must come after the sections and before the declaration, because the declaration
    // has no font setup of its own for its first lines and prints them in the bold 10 pt set by
    // the totals.
    DrawVenitTotal(s, x0, y0 + 135.5f, t, k);
    DrawDeclaratieSolicitant(s, x0 - 1, y0 + 195, t, k);
}

}  // namespace printform

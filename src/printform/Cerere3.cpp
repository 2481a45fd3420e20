/*
 * Draws page 3 of the request form: the income-table header, section E with categories 1 to 7, the
 * salary categories 8 to 24 and category 25, calling FillVenituriPage3 first when IsFilled(Tip)
 * holds. Each section is a constant table of drawing operations, given as offsets from the Y its
 * function receives and run through DrawOps with the thin and thick widths from StartPage. The
 * page origin lives in the namespace-level x0 and y0, which DrawCererePage3 sets back to 25 and 4
 * on every call, so every section is placed from the same origin each time the page is drawn.
 */
#include "printform/Cerere3.h"

#include "printform/IncomeTable.h"
#include "printform/PageDrivers.h"
#include "printform/VenituriFill.h"

namespace printform {

namespace {

// The page origin, set again at every drawing.
float x0 = 25, y0 = 4;

// Block of categories 1 to 3, after its box and column dividers (the border comes between).
constexpr DrawOp kBlock1[] = {
    C(17, 64.25), F(17), P(45.75), P(35.25),
    T(3, 13.25, "VENITURI DIN ACTIVITATI INDEPENDENTE "),
    Code(24.5, "1"), Code(39, "2"), Code(51, "3"),
    Lbl(17.25, "Venituri din profesii libere veniturile obtinute din exercitarea"),
    Lbl(20.75, "profesiilor medicale, de avocat, notar, auditor financiar, consultant"),
    Lbl(24.5, "fiscal, expert contabil, contabil autorizat, consultant de plasament"),
    Lbl(28.25, "in valori mobiliare, arhitect sau a altor profesii reglementate,"),
    Lbl(32, "desfasurate in mod independent, in conditiile legii"),
    Lbl(36, "Venituri comerciale provenite din fapte de comert ale contribuabililor,"),
    Lbl(39.75, "din prestari de servicii, precum si din practicarea unei meserii"),
    Lbl(46, "Veniturile din valorificarea sub orice forma a drepturilor de"),
    Lbl(49.75, "proprietate intelectuala provin din brevete de inventie, desene si"),
    Lbl(53.5, "modele, mostre, marci de fabrica si de comert, procedee tehnice,"),
    Lbl(57.25, "know-how, din drepturi de autor si drepturi conexe dreptului de"),
    Lbl(61, "autor si altele asemenea"),
    Doc(37, "adeverinta eliberata de"),
    Doc(40.75, "Adm. financiara"),
};

// Block of categories 4 to 7.
constexpr DrawOp kBlock2[] = {
    B(2, 65, 163, 87), S(11, 69, 11, 87), S(98, 69, 98, 87), C(69, 87), F(69),
    T(4, 65.25, "SALARIUL SI ALTE DREPTURI SALARIALE"),
    Code(69.25, "4"), Lbl(69.25, "Salariul obtinut pe baza de contract de munca/raport de serviciu"),
    Code(72.75, "5"), Lbl(72.75, "Salariul asistentului personal al persoanei cu handicap"),
    Doc(76.25, "adeverinta eliberata de"), Doc(80, "angajator"),
    Code(76.5, "6"), Lbl(76.5, "Salariul asistentului maternal"),
    Code(82, "7"), Lbl(82, "Salariul ingrijitorului la domiciliu al persoanei varstnice dependente"),
    P(72.75), P(76.5), P(80.25),
};

// Categories 8 to 24, continuing the salary block without a title or top edge.
constexpr DrawOp kSalariale2[] = {
    S(2, 17, 2, 188), S(163, 17, 163, 188), S(11, 17, 11, 188), S(98, 17, 98, 188),
    S(2, 188, 163, 188), C(17, 188),
    Code(18.25, "8"),
    Lbl(17.25, "Venitul lunar realizat ca membru asociat sau persoana autorizata"),
    Lbl(20.75, " sa desfasoare o activitate independenta"),
    Doc(17.25, "adeverinta eliberata de"), Doc(20.75, "Adm. financiara"),
    Code(26, "9"),
    Lbl(26, "Indemnizatia de somaj si/sau venit lunar de completare"),
    Doc(24, "mandat postal/ extras "), Doc(28, "de cont/decizie"),
    Code(33.5, "10"),
    Lbl(32.25, "indemnizatiile din activitati desfasurate ca urmare a unei functii de"),
    Lbl(36, "demnitate publica, stabilite potrivit legii"),
    Code(41, "11"),
    Lbl(39.75, "Indemnizatii din activitati desfasurate ca urmare a unei functii alese"),
    Lbl(43.5, "in cadrul persoanelor juridice fara scop patrimonial"),
    Code(51, "12"),
    Lbl(47.25, "Drepturile de solda lunara, indemnizatiile, primele, premiile,"),
    Lbl(51, "sporurile si alte drepturi ale personalului militar, acordate potrivit"),
    Lbl(54.75, "legii"),
    Code(65, "13"),
    Lbl(58.5, "Indemnizatia lunara bruta, precum si suma din profitul net, cuvenite "),
    Lbl(63.25, "administratorilor la companii/societati nationale, societati comerciale"),
    Lbl(67, "la care statul sau o autoritate a administratiei publice locale este"),
    Lbl(70.75, "actionar majoritar, precum si la regiile autonome"),
    Code(78, "14"),
    Lbl(75.75, "Renumeratia obtinuta de directori in baza unui contract de mandat"),
    Lbl(79.5, "conform prevederilor legii societatilor comerciale"),
    Code(90, "15"),
    Lbl(84.5, "Renumeratia primita de presedintele asociatiei de propietari sau de"),
    Lbl(88.25, "alte persoane, in baza contractului de mandat, potrivit legii privind"),
    Lbl(92, "infiintarea, organizarea si functionarea asociatiilor de propietari"),
    Doc(87, "adeverinta eliberata de"), Doc(90.75, "Adm. financiara"),
    Code(101, "16"),
    Lbl(98, "Sumele primite de membrii fondatori ai societatilor comerciale"),
    Lbl(101.75, "constituite prin subscriptie publica"),
    Code(110, "17"),
    Lbl(105.5, "Sumele primite de reprezentanti in adunarea generala a actionarilor"),
    Lbl(109.25, "in consiliul de administratie, membrii directoratului si ai consiliului"),
    Lbl(113, "de supraveghere, precum si in comisia de cenzori"),
    Code(119, "18"),
    Lbl(119, "Sumele primite de reprezentantii in organisme tripartite, potrivit legii"),
    Code(126.5, "19"),
    Lbl(124.5, "Indemnizatia lunara a asociatului unic, la nivelul valorii inscrise in"),
    Lbl(128.25, "declaratia de asigurari sociale"),
    Code(140, "20"),
    Lbl(132, "Sumele acordate de organizatii nonprofit si de alte entitati"),
    Lbl(135.75, "neplatitoare de impozit pe profit, peste limita de 2,5 ori nivelul legal"),
    Lbl(139.5, "stabilit pentru indemnizatia primita pe perioada delegarii si detasarii"),
    Lbl(143.25, "in alta localitate, in tara si in strainatate, in interesul serviciului"),
    Lbl(147, "pentru salariatii din institutiile publice"),
    Code(154.75, "21"),
    Lbl(151, "Indemnizatia administratorilor, precum si suma din  profitul net"),
    Lbl(154.75, "cuvenite administratorilor societatilor comerciale potrivit actului"),
    Lbl(158.5, "constitutiv sau stabilite de adunarea generala a actionarilor"),
    Code(165.75, "22"),
    Lbl(162.25, "Sume reprezentand salarii sau diferente de salarii stabilite in baza"),
    Lbl(166, "unor hatarari judecatoresti ranase definitive si irevocabile, precum"),
    Lbl(169.75, "si actualizarea acestora cu indicele de inflatie"),
    Doc(167.75, "adeverinta eliberata de"), Doc(171.5, "Adm. financiara"),
    Code(173.5, "23"),
    Lbl(172.5, "Indemnizatiile lunare platite conform legii de angajatori pep perioada"),
    Lbl(176.25, " de neconcurenta, stabilite conform contractului individual de munca"),
    Code(182.5, "24"),
    Lbl(180, "Orice alte sume sau avantaje de natura salariala ori asimilate salariilor"),
    Lbl(183.75, " in vederea impunerii"),
    F(32), F(24), F(151),
    P(39.25), P(46.75), P(58), P(76), P(83.5), P(98), P(105.5), P(116.75), P(124.25), P(132),
    P(162), P(172.75), P(179.75),
};

// Category 25.
constexpr DrawOp kCedareFolosinta[] = {
    B(2, 1, 163, 19), S(11, 5, 11, 19), S(98, 5, 98, 19), C(5, 19), F(5),
    T(3, 1.25, "VENITURI DIN CEDAREA FOLOSINTEI BUNURILOR"),
    Code(10, "25"),
    Lbl(5.25, "Veniturile, in bani si/sau in natura, provenind din cedarea folosintei"),
    Lbl(9, "bunurilor mobile si imobile, obtinute de catre proprietar, uzufructuar"),
    Lbl(12.75, "sau alt detinator legal, altele decat veniturile din activitati independente"),
    Doc(8.25, "adeverinta eliberata de"), Doc(12, "Adm. financiara"),
};

}  // namespace

void DrawVenituriSectiaE(PageSurface& s, float X, float Y, int thin, int thick) {
    // Section E's title: the letter bold and underlined, the sentence after it bold only, both on
    // the row at Y.
    s.FontName = QStringLiteral("Times New Roman");
    s.FontUnderline = true;
    s.FontBold = true;
    s.FontSize = 10;
    s.CurrentX = X + 1;
    s.CurrentY = Y;
    s.Print(QStringLiteral("E."));
    s.FontUnderline = false;
    s.CurrentX = X + 4;
    s.CurrentY = Y;
    s.Print(QStringLiteral(
        "Venituri permanente nete realizate de familia/persoana singura indreptatita in luna:"));
    // Two cells side by side at the right end of the title row, each 5 wide and 6 high, from X+156
    // to X+166.
    s.Box(X + 156, Y, X + 161, Y + 6);
    s.Box(X + 161, Y, X + 166, Y + 6);
    // Block 1's box, with column dividers at X+11 and X+98 that start at Y+17, four below the
    // box's top, and run to its bottom at Y+64.25; they are drawn here, not from kBlock1, so that
    // the thick border can come after them.
    s.Box(X + 2, Y + 13, X + 163, Y + 64.25);
    s.Line(X + 11, Y + 17, X + 11, Y + 64.25);
    s.Line(X + 98, Y + 17, X + 98, Y + 64.25);
    // The outer border, 166 wide from Y+7 to Y+279, takes the thick pen; the width goes back to
    // thin before the tables, so both blocks are drawn with the thin width current.
    s.DrawWidth = thick;
    s.Box(X, Y + 7, X + 166, Y + 279);
    s.DrawWidth = thin;
    // The table font replaces the Times New Roman of the title before any table text.
    SetTableFont(s);
    // Both blocks use offsets from the same Y; block 2's begin at 65, just past the 64.25 where
    // the box drawn above ends.
    DrawOps(s, X, Y, kBlock1, thin, thick);
    DrawOps(s, X, Y, kBlock2, thin, thick);
}

// Selects the thin width itself before its table, unlike DrawVenituriCedareFolosinta, which draws
// with whatever width is current.
void DrawVenituriSalariale2(PageSurface& s, float X, float Y, int thin, int thick) {
    s.DrawWidth = thin;
    SetTableFont(s);
    DrawOps(s, X, Y, kSalariale2, thin, thick);
}

void DrawVenituriCedareFolosinta(PageSurface& s, float X, float Y, int thin, int thick) {
    SetTableFont(s);
    DrawOps(s, X, Y, kCedareFolosinta, thin, thick);
}

// Tip is only tested by IsFilled; nothing else on the page depends on it.
void DrawCererePage3(PageSurface& s, uint8_t& Tip) {
    // The two pen widths for the page, handed unchanged to every section.
    const Pens pens = StartPage(s);
    x0 = 25;
    y0 = 4;
    s.FontBold = true;
    // The fill is printed bold, before the empty table, from an origin 15 above the page origin (4
    // - 15 = -11); bold is switched off again before any table text.
    if (IsFilled(Tip)) FillVenituriPage3(s, x0, y0 - 15);
    s.FontBold = false;
    s.DrawWidth = pens.thin;
    // The table header and section E share the origin y0+1 = 5.
    DrawVenituriTableHeader(s, x0, y0 + 1, pens.thin, pens.thick);
    DrawVenituriSectiaE(s, x0, y0 + 1, pens.thin, pens.thick);
    // The salary continuation starts at y0+71.25 = 75.25; its largest offset, 188, reaches 263.25.
    DrawVenituriSalariale2(s, x0, y0 + 71.25f, pens.thin, pens.thick);
    // Category 25 is placed at y0+259 = 263, so its smallest offset, 1, lands at 264, just below
    // the continuation.
    DrawVenituriCedareFolosinta(s, x0, y0 + 259, pens.thin, pens.thick);
}

}  // namespace printform

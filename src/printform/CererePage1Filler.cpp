/*
 * Prints a stored request's data onto page 1 in the request colour, over the form that the drawers
 * of CererePage1 lay out. FillCererePage1 reads the locality, the request, its first member and
 * its partner from the print database. It stops with a message when there is no titular and
 * otherwise passes the records to the section fillers in page order, and the colour goes back to 0
 * on both exits. Choice sections map a stored code to a box offset through MarkByCode, and text
 * fields go through PrintCells.
 */
#include "printform/CererePage1Filler.h"

#include "core/Globals.h"
#include "ui/Ui.h"
#include "printform/FillerData.h"
#include "printform/FormDrawing.h"
#include "printform/PageDrivers.h"
#include "refdata/Liste.h"

#include <QLocale>

namespace printform {

namespace {

struct MarkAt {
    int code;
    float dx, dy;
};

// Civil status, by StCivila.
const MarkAt kMarkStareCivila[] = {
    {1, 41.25f, 2}, {2, 76, 2}, {3, 41.25f, 7}, {4, 76, 7}, {5, 126, 7}, {6, 126, 2},
};
// Studies, by Studii, all at Y + 8.
const MarkAt kMarkStudii[] = {{1, 41.25f, 8}, {2, 75, 8}, {3, 109.25f, 8}, {4, 141.25f, 8}};
// Occupation, by OcupatieID; other codes print the occupation's text on the "Altele" line.
const MarkAt kMarkOcupatie[] = {
    {1, 27, 3}, {2, 27, 8}, {3, 95, 3}, {4, 95, 8}, {5, 60.75f, 3}, {10, 60.75f, 8}, {8, 128.5f, 8}, {9, 128.5f, 3},
};
// Legal representation, by ReprLegal, all at Y + 8.
const MarkAt kMarkReprLegal[] = {{1, 41.25f, 8}, {2, 75, 8}, {3, 119.25f, 8}};
// Social aid (1) and family allowance (2).
const MarkAt kMarkBeneficii[] = {{1, 41.25f, 8}, {2, 75, 8}};

// Marks the box of `code`; a code without a box prints nothing. True when it marked.
template <size_t N>
bool MarkByCode(PageSurface& s, float X, float Y, const MarkAt (&marks)[N], qint64 code) {
    // Scans in table order and stops at the first matching code, so with duplicate codes only the
    // first box could ever be marked.
    for (const MarkAt& m : marks) {
        if (m.code == code) {
            PrintMark(s, X + m.dx, Y + m.dy);
            return true;
        }
    }
    return false;
}

// Where the twins of section A and section B print.
struct PersonLayout {
    float cetatenie2Dx;
    float actDy;       // kind, series and number row
    float eliberatDy;  // issuer and date of issue row
};
// The titular's mark for the second citizenship box is 1.25 mm right of the partner's, and its
// identity rows lie 14 mm lower (56.5 against 42.5).
const PersonLayout kTitularLayout = {86.25f, 56.5f, 61.5f};
const PersonLayout kPartenerLayout = {85, 42.5f, 47.5f};

void FillPersoana(db::Database& d, PageSurface& s, db::Recordset& p, float X, float Y, const PersonLayout& at) {
    s.FontSize = 9;
    PrintCells(s, p.text("Nume"), X + 15.25, Y + 15.5, 4.5f);
    PrintCells(s, p.text("Prenume"), X + 20.25, Y + 20.5, 4.5f);
    PrintCells(s, p.text("CNP"), X + 41.75, Y + 25.25, 4.5f);

    s.FontSize = 10;
    // A null CetatenieID becomes -1, which neither marks a box nor prints a country.
    const qint64 cetatenie = p.isNull("CetatenieID") ? -1 : p.integer("CetatenieID");
    if (cetatenie == 1) PrintMark(s, X + 41, Y + 34);
    else if (cetatenie == 2) PrintMark(s, X + at.cetatenie2Dx, Y + 34);
    // Code 3 (another state or stateless) has no box of its own on the form: no mark, only
    // the country, as for code 2.
    if (cetatenie == 2 || cetatenie == 3) {
        s.FontSize = 9;
        PrintCells(s, p.text("TaraCetatenie"), X + 114, Y + 32, 3);
    }

    s.FontSize = 9;
    // TipAct is turned into text through TextDateGen with 28; an unknown code shows a message, and
    // the other identity fields still print.
    if (!p.isNull("TipAct")) {
        const std::optional<QString> kind = TextDateGen(d, 28, p.value("TipAct"));
        if (kind)
            PrintCells(s, *kind, X + 73, Y + at.actDy, 4.5f);
        else
            ui::MsgBox("Pentru TipAct = " + p.text("TipAct") +
                       " nu exista date in tabela DateGen. Sunati la 0700-000000");
    }
    PrintCells(s, p.text("SerieBI"), X + 99, Y + at.actDy, 4.5f);
    PrintCells(s, p.text("NrBI"), X + 123.5, Y + at.actDy, 4.5f);
    PrintCells(s, p.text("Eliberat"), X + 24, Y + at.eliberatDy, 4.5f);
    const QDate elib = p.date("DataElib");
    if (elib.isValid() && elib > db::zeroDate()) PrintCells(s, DateText(elib, QString()), X + 119.5, Y + at.eliberatDy, 4.5f);
}

// The sum as a plain number: no grouping, decimals only when there are any, the system's
// decimal separator.
QString PlainSum(const Currency& sum) {
    // Each '.' is swapped for the system decimal point, so under a comma locale a sum shown as
    // 12.50 prints as 12,50.
    QString text = sum.toString();
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

}  // namespace

void FillCererePage1(PageSurface& s, float& X, float& Y, uint8_t& Tip) {
    db::Database& d = BazaTiparire();
    s.ForeColor = unsigned(CuloareCerere);
    s.FontUnderline = false;
    s.FontBold = true;
    s.FontSize = 11;
    s.FontName = kDataFont;

    db::Recordset primarie = ReadPrimarie(d);
    // The locality lands at (X + 95, Y - 21); with the driver's X = 25 and Y = 50 that is page
    // (120, 29), just above the header's fill-in line at y 33.
    if (!primarie.eof() && !primarie.isNull("Localitate")) PrintAt(s, X + 95, Y - 21, primarie.text("Localitate"));

    db::Recordset cerere = ReadCerere(d, CerereTiparita());
    db::Recordset titular, partener;
    if (!cerere.eof()) {
        // The titular is read only when MembruID1 is set; the partner is read either way.
        if (!cerere.isNull("MembruID1"))
            titular = ReadMembruCerere(d, cerere.integer("MembruID1"), cerere.integer("CerereID"));
        partener = ReadPartener(d, cerere.integer("CerereID"));
    }
    // A request that is no longer there has no titular either.
    if (cerere.eof() || titular.eof()) {
        ui::MsgBox(QStringLiteral("Cererea selectata nu are titular"));
        s.ForeColor = 0;
        return;
    }

    if (Tip == 2) {
        s.FontSize = 11;
        if (!cerere.isNull("NrCerere")) PrintAt(s, X + 72, Y + 13.5, cerere.text("NrCerere"));
        if (!cerere.isNull("DataCerere"))
            PrintAt(s, X + 110, Y + 13.5, DateText(cerere.date("DataCerere"), QStringLiteral("-")));
    }
    // Same condition under which the driver draws the labels; at X = 25, Y = 50 the values start
    // at (47, 12.5), right of the labels at (26, 12).
    if (Tip == 1 && NrCerereTiparita == 1) {
        float x = X + 22, y = Y - 37.5f;
        FillNrDosarData(s, cerere, x, y);
    }
    float x = X, y = Y + 15;
    // Section A gets y = Y + 15 = 65, the origin the driver gives DrawSolicitantSection, so the
    // person offsets line up with its combs; the later sections use fixed page y values that do
    // not follow Y.
    FillTitular(s, titular, x, y);
    y = 106.25f;
    FillStareCivila(s, titular, x, y);
    y = Y + 83;
    FillAdresa(s, cerere, x, y);
    y = 163;
    FillStudii(s, titular, x, y);
    float xOcupatie = X + 1.25f, yOcupatie = 175.85f;
    FillOcupatie(s, titular, xOcupatie, yOcupatie);
    // Only the low 8 bits of ReprLegal are kept, and a code without a box prints nothing.
    uint8_t repr = uint8_t(cerere.integer("ReprLegal"));
    y = 192;
    FillReprLegal(s, repr, x, y);

    if (Tip == 2) {
        float xm = X + 65, ym = 216.25f;
        FillNrMembrii(s, xm, ym);
        float xv = X + 73.5f, yv = 230.25f;
        FillVenitTotalAncheta(s, xv, yv);
    }
    // Social aid and family allowance are tested separately, so both boxes can be marked at y 205.
    if (Tip == 1) {
        y = 205;
        if (titular.yes("VMG")) {
            uint8_t which = 1;
            FillBeneficii(s, which, x, y);
        }
        if (titular.yes("Alocatie")) {
            uint8_t which = 2;
            FillBeneficii(s, which, x, y);
        }
        if (!partener.eof()) {
            y = 212;
            FillPartener(s, partener, x, y);
        }
    }
    s.ForeColor = 0;
}

void FillNrDosarData(PageSurface& s, db::Recordset& cerere, float& X, float& Y) {
    if (!cerere.isNull("NrDosar")) PrintAt(s, X, Y, cerere.text("NrDosar"));
    if (!cerere.isNull("DataCerere"))
        PrintAt(s, X + 1.5, Y + 5, DateText(cerere.date("DataCerere"), QStringLiteral("-")));
}

void FillTitular(PageSurface& s, db::Recordset& persoana, float& X, float& Y) {
    FillPersoana(BazaTiparire(), s, persoana, X, Y, kTitularLayout);
}

void FillPartener(PageSurface& s, db::Recordset& persoana, float& X, float& Y) {
    FillPersoana(BazaTiparire(), s, persoana, X, Y, kPartenerLayout);
}

void FillStareCivila(PageSurface& s, db::Recordset& persoana, float& X, float& Y) {
    s.FontSize = 10;
    if (!persoana.isNull("StCivila")) MarkByCode(s, X, Y, kMarkStareCivila, persoana.integer("StCivila"));
}

void FillAdresa(PageSurface& s, db::Recordset& cerere, float& X, float& Y) {
    PrintCells(s, cerere.text("Strada"), X + 16, Y + 8, 4.5f);
    PrintCells(s, cerere.text("Nr"), X + 11, Y + 13, 4.5f);
    PrintCells(s, cerere.text("Bloc"), X + 44, Y + 13, 4.5f);
    PrintCells(s, cerere.text("Sc"), X + 81, Y + 13, 4.5f, true);
    PrintCells(s, cerere.text("Ap"), X + 132.5, Y + 13, 4.5f, true);
    PrintCells(s, cerere.text("Localitate"), X + 21, Y + 18, 4.5f);
    PrintCells(s, cerere.text("Judet"), X + 17, Y + 23, 4.5f);
    PrintCells(s, cerere.text("Telefon"), X + 17, Y + 28, 4.5f);
}

void FillStudii(PageSurface& s, db::Recordset& persoana, float& X, float& Y) {
    if (!persoana.isNull("Studii")) MarkByCode(s, X, Y, kMarkStudii, persoana.integer("Studii"));
}

void FillOcupatie(PageSurface& s, db::Recordset& persoana, float& X, float& Y) {
    const std::optional<QString> ocupatie = TextDateGen(BazaTiparire(), 3, persoana.value("OcupatieID"));
    // Without a text for the code nothing is printed for the occupation, not even the mark of a
    // known code.
    if (!ocupatie) {
        ui::MsgBox(QStringLiteral("Unul dintre membrii nu are selectata ocupatia!"));
        return;
    }
    // Codes without a box, such as 6 or 7, print the occupation text 55 mm right and 12.5 mm below
    // instead of a mark.
    if (!MarkByCode(s, X, Y, kMarkOcupatie, persoana.integer("OcupatieID")))
        PrintAt(s, X + 55, Y + 12.5, *ocupatie);
}

void FillReprLegal(PageSurface& s, uint8_t& code, float& X, float& Y) { MarkByCode(s, X, Y, kMarkReprLegal, code); }

void FillBeneficii(PageSurface& s, uint8_t& which, float& X, float& Y) { MarkByCode(s, X, Y, kMarkBeneficii, which); }

void FillNrMembrii(PageSurface& s, float& X, float& Y) {
    db::Recordset cerere = ReadCerere(BazaTiparire(), CerereTiparita());
    if (cerere.eof()) return;
    s.FontSize = 10;
    PrintCells(s, cerere.text("NrMembrii"), X, Y, 4);
    PrintCells(s, cerere.text("NrLucratori"), X, Y + 5, 4);
}

void FillVenitTotalAncheta(PageSurface& s, float& X, float& Y) {
    db::Recordset rs =
        BazaTiparire().query("SELECT Valoare FROM Venituri WHERE CerereID = ?", {qint64(CerereTiparita())});
    // Adds Valoare over every income row of the request; with no rows the sum stays at Currency's
    // default value.
    Currency sum;
    for (; !rs.eof(); rs.MoveNext()) sum += rs.currency("Valoare");
    PrintCells(s, PlainSum(sum), X, Y, 4.5f, true);
}

}  // namespace printform

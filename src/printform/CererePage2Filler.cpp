/*
 * Prints the children of the request given by CerereTiparita(), read from BazaTiparire(), onto
 * page 2. ReadCopii joins members to their request rows under a caller's condition, in the order
 * the rows were added. FillCopiiSolicitati takes the rows with Stare 2, and FillAltiCopii those
 * with kinship above 2 and Stare 4. Each call rereads the whole set and prints only the row whose
 * 1-based position equals its k or r. A child asked for gets name, CNP, document, kinship mark,
 * kindergarten and school year; another child gets only name and CNP.
 */
#include "printform/CererePage2Filler.h"

#include "core/Globals.h"
#include "ui/Ui.h"
#include "printform/FillerData.h"
#include "printform/FormDrawing.h"
#include "printform/PageDrivers.h"
#include "refdata/Liste.h"

namespace printform {

namespace {

// Maps a kinship code to the offset of its mark from the X, Y that FillCopilData passes. For
// example, code 3 at (39.5, 8) marks the box the form draws at (40, 8), "copil natural".
struct RudenieMark {
    int code;
    float dx, dy;
};
// Kinship 2 (partner) and the other persons (4 and 5) have no box: they get no mark.
const RudenieMark kRudenie[] = {
    {3, 39.5f, 8}, {6, 39.5f, 13}, {7, 73.5f, 8}, {8, 73.5f, 13}, {9, 107.5f, 8}, {10, 107.5f, 13}, {11, 39.5f, 18},
};

// Children in the order they were added to the request.
db::Recordset ReadCopii(db::Database& d, const QString& condition) {
    // The caller's condition is joined into the SQL text with AND; only the request id is a bound
    // parameter.
    return d.query(
        "SELECT Membrii.Nume, Membrii.Prenume, Membrii.CNP, Membrii.TipAct, Membrii.SerieBI, Membrii.NrBI, "
        "CereriMembrii.RudenieID, CereriMembrii.GradinitaID, CereriMembrii.AnScolar "
        "FROM Membrii INNER JOIN CereriMembrii ON Membrii.MembruID = CereriMembrii.MembruID WHERE " +
            condition + " AND CereriMembrii.CerereID = ? ORDER BY CereriMembrii.rowid",
        {qint64(CerereTiparita())});
}

// Sets underline off, bold on, and the data face at the given size; the colour is left to the
// caller.
void DataFont(PageSurface& s, double size) {
    s.FontUnderline = false;
    s.FontBold = true;
    s.FontSize = size;
    s.FontName = kDataFont;
}

}  // namespace

void FillCopiiSolicitati(PageSurface& s, uint8_t& k, float& X) {
    s.ForeColor = unsigned(CuloareCerere);
    s.FontBold = true;
    s.FontSize = 11;
    s.FontName = kDataFont;
    db::Recordset copii = ReadCopii(BazaTiparire(), QStringLiteral("CereriMembrii.Stare = 2"));
    // i counts from 0 and k from 1, so k = 1 prints the first row, and a k above the row count
    // prints nothing. The walk continues to the end after the match.
    for (int i = 0; !copii.eof(); copii.MoveNext(), ++i) {
        if (i == k - 1) {
            // The block pitch: i = 2 gives y = 117.
            float y = 55 * i + 7;
            FillCopilData(s, copii, X, y);
        }
    }
    s.ForeColor = 0;
}

void FillAltiCopii(PageSurface& s, uint8_t& r, float& X, float& Y) {
    s.ForeColor = unsigned(CuloareCerere);
    s.FontBold = true;
    s.FontName = kDataFont;
    db::Recordset copii =
        ReadCopii(BazaTiparire(), QStringLiteral("CereriMembrii.RudenieID > 2 AND CereriMembrii.Stare = 4"));
    for (int i = 0; !copii.eof(); copii.MoveNext(), ++i) {
        if (i == r - 1) {
            // y does not depend on i; the row's place comes from the caller's Y, 19.5 mm lower.
            float y = Y + 19.5f;
            FillAltCopil(s, copii, X, y);
        }
    }
    s.ForeColor = 0;
}

void FillCopilData(PageSurface& s, db::Recordset& copil, float& X, float& Y) {
    DataFont(s, 11);
    PrintCells(s, copil.text("Nume"), X + 37, Y + 3.75, 4.5f);
    PrintCells(s, copil.text("Prenume"), X + 42, Y + 8.75, 4.5f);
    PrintCells(s, copil.text("CNP"), X + 47.5, Y + 13.75, 4.5f);
    // List 28 turns TipAct into text; an empty result leaves the document-type cells blank.
    const std::optional<QString> kind = TextDateGen(BazaTiparire(), 28, copil.value("TipAct"));
    if (kind) PrintCells(s, *kind, X + 72.5, Y + 20, 4.5f);
    PrintCells(s, copil.text("SerieBI"), X + 104.5, Y + 20, 4.5f);
    PrintCells(s, copil.text("NrBI"), X + 128.5, Y + 20, 4.5f);
    // Kinship and kindergarten share x = X + 9; for the blocks X is 17.5, so x = 26.5.
    float x = X + 9, y = Y + 20;
    FillRudenieCopil(s, copil, x, y);
    y = Y + 37.5f;
    FillGradinitaCopil(s, copil, x, y);
}

void FillRudenieCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y) {
    // A null kinship prints no mark, and neither does a code missing from kRudenie; the first
    // matching entry is used.
    if (copil.isNull("RudenieID")) return;
    const qint64 code = copil.integer("RudenieID");
    for (const RudenieMark& m : kRudenie) {
        if (m.code == code) {
            PrintMark(s, X + m.dx, Y + m.dy);
            return;
        }
    }
}

void FillGradinitaCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y) {
    DataFont(s, 9);
    db::Database& d = BazaTiparire();
    db::Recordset scoala;
    if (!copil.isNull("GradinitaID"))
        scoala = d.query("SELECT Denumire FROM Scoli WHERE ScoalaID = ?", {copil.value("GradinitaID")});
    // When the school lookup returns no row, a message box names the child and asks for a
    // correction. Printing then goes on with the school year. A row with a null name prints
    // nothing.
    if (scoala.eof())
        ui::MsgBox(copil.text("Nume") + " " + copil.text("Prenume") + " nu are selectata gradinita. Va rog corectati!");
    else if (!scoala.isNull("Denumire"))
        PrintAt(s, X + 49.5, Y + 7.7, scoala.text("Denumire"));

    // A null year stops here. A year id without a row, or with a null text, also prints nothing.
    if (copil.isNull("AnScolar")) return;
    db::Recordset an = d.query("SELECT AnScolar FROM AniScolari WHERE AnScolarID = ?", {copil.value("AnScolar")});
    if (!an.eof() && !an.isNull("AnScolar")) PrintAt(s, X + 39.5, Y + 11.7, an.text("AnScolar"));
}

void FillAltCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y) {
    DataFont(s, 9);
    // The same cell offsets as FillCopilData, at 9 pt.
    PrintCells(s, copil.text("Nume"), X + 37, Y + 3.75, 4.5f);
    PrintCells(s, copil.text("Prenume"), X + 42, Y + 8.75, 4.5f);
    PrintCells(s, copil.text("CNP"), X + 47.5, Y + 13.75, 4.5f);
}

}  // namespace printform

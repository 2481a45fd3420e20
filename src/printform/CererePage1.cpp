// The page-1 driver and the drawers of the top of page 1: dossier labels, ANEXA caption,
// header with the logo and titles, and section A (the applicant).
#include "printform/CererePage1.h"

#include "core/Globals.h"
#include "platform/AppEnv.h"
#include "ui/Widgets.h"
#include "ui/Ui.h"
#include "printform/ActIdentitate.h"
#include "printform/CererePage1Filler.h"
#include "printform/FormDrawing.h"
#include "printform/PageDrivers.h"
#include "printform/VerificareTeren.h"

#include <QImage>

namespace printform {

namespace {

// Tip values 1 and 3 select the request's texts; every other value is left to IsInquiry, and a
// value that neither accepts prints neither set.
bool IsRequest(uint8_t tip) { return tip == 1 || tip == 3; }

// Offsets from the label origin the driver passes, x0 + 1 and y0 - 3, which is page (26, 12).
const TextAt kAnexaRequest[] = {
    {140, 0, "ANEXA 1"},
    {130, 5, "la normele metodologice"},
};
const TextAt kAnexaInquiry[] = {
    {140, 0, "ANEXA 2"},
    {67, 5, "la normele metodologice si procedura de acordare a tichetelor sociale"},
};

const TextAt kTitleRequest[] = {{25, 25, "CERERE - DECLARATIE PE PROPRIA RASPUNDERE "}};
const TextAt kTitleInquiry[] = {
    {32, 20, "FORMULAR DE VERIFICARE IN TEREN"},
    {35, 26, "pentru acordarea stimulentului educational"},
};

// A header text whose font size is set just before it prints; after the loop the surface keeps the
// last size, 13.
struct SizedText {
    double size;
    TextAt text;
};
const SizedText kSubtitlesRequest[] = {
    {10, {30, 33, "pentru acordarea stimulentului educational (tichet social pentru gradinita)"}},
    {10, {8, 36, "Beneficiarii de ajutor social si/sau alocatie pentru familiile cu copii vor completa doar punctele A , B , C si F"}},
    {13, {65, 41, "Doamna/Domnule Primar"}},
};

// The inquiry's header lines: a text, or a dotted fill-in line when `text` is null.
struct HeaderItem {
    // For a text, only dx1 and dy1 are used; for a fill-in line, dx1, dy1 and dx2, dy2 are its two
    // ends, all relative to the header origin.
    float dx1, dy1, dx2, dy2;
    const char* text;
};
const HeaderItem kInquiryHeader[] = {
    {45, 33, 0, 0, "efectuata astazi"},
    {75, 37, 105, 37, nullptr},
    {5, 40, 0, 0, "urmare a cererii inregistrata sub nr"},
    {70, 44, 80, 44, nullptr},
    {83, 40, 0, 0, "la data de "},
    {108, 44, 138, 44, nullptr},
    {141, 40, 0, 0, "de catre:"},
};

// Section A: label, then its comb cells.
const LabelledComb kSolicitantRows[] = {
    {{1, 16, "Numele"}, {14, 16, 34, 153.25f}},
    {{1, 20, "Prenumele"}, {19, 21, 33, 149}},
    {{5, 26, "Cod numeric personal"}, {40, 26, 16, 72.25f}},
};

void PrintTexts(PageSurface& s, float X, float Y, const TextAt* rows, size_t n) {
    for (size_t i = 0; i < n; ++i) PrintAt(s, X + rows[i].dx, Y + rows[i].dy, rows[i].text);
}

// Takes the row count from the array's type, so a table and its length cannot disagree.
template <size_t N>
void PrintTexts(PageSurface& s, float X, float Y, const TextAt (&rows)[N]) {
    PrintTexts(s, X, Y, rows, N);
}

// Positions the logo from Page1X0 and Page1Y0, not from the header's origin. With the driver's
// values it sits at (30, 26), 10 by 13.69, inside the header frame drawn from y 24 to 41.
void DrawLogo(PageSurface& s) {
    const QString file = appenv::inProgramFolder(QStringLiteral("sigla_guvern.jpg"));
    // A file that is there but is no picture in a regular file is treated like a missing one.
    const QImage logo = ui::picture(file);
    // A missing logo shows a message, and the header goes on without it; the message appears again
    // on every later call.
    if (logo.isNull()) {
        ui::MsgBox(QStringLiteral("Lipsa sigla Romania"));
        return;
    }
    s.PaintPicture(logo, Page1X0 + 5, Page1Y0 + 11, 10, 13.69);
}

}  // namespace

// Resets the page-origin globals on every call before anything reads them, since DrawLogo and the
// field-verification blocks take their position from them; x0 is an alias of Page1X0.
void DrawCererePage1(PageSurface& s, uint8_t& Tip) {
    Pens pens = PensFor(s);
    if (s.IsPreview()) s.Cls();
    int thin = pens.thin, thick = pens.thick;
    Page1X0 = 25;
    Page1Y0 = 15;
    float& x0 = Page1X0;
    const float y0 = Page1Y0;

    // Stored values print first and the form is drawn over them; the y handed to the filler is a
    // local, so nothing the filler does to it reaches the layout below.
    if (IsFilled(Tip)) {
        float y = 50;
        FillCererePage1(s, x0, y, Tip);
    }
    float xLabels = x0 + 1, yLabels = y0 - 3;
    // The dossier labels appear only when NrCerereTiparita is 1, and the drawer itself prints them
    // only for requests.
    if (NrCerereTiparita == 1) DrawNrDosarLabels(s, xLabels, yLabels, thin, thick, Tip);
    DrawAnexaCaption(s, xLabels, yLabels, thin, thick, Tip);

    float y = y0 + 9;
    DrawCerereHeader(s, x0, y, thin, thick, Tip);
    y = y0 + 50;
    // Tip doubles as the section-A variant: 1 or 3 and 2 or 4 choose the two headings.
    DrawSolicitantSection(s, x0, y, thin, thick, Tip);
    y = y0 + 90;
    DrawStareCivila(s, x0, y, thin, thick);
    y = y0 + 104;
    DrawActIdentitate(s, x0, y, thin, thick);
    y = y0 + 117;
    DrawDateContact(s, x0, y, thin, thick);
    y = y0 + 154;
    DrawStudii(s, x0, y, thin, thick);
    y = y0 + 161;
    DrawSituatieProfesionala(s, x0, y, thin, thick);
    y = y0 + 181;
    DrawCapacitateLegala(s, x0, y, thin, thick, Tip);

    if (IsRequest(Tip)) {
        y = y0 + 196;
        DrawBeneficiiSociale(s, x0, y, thin, thick);
        // The variant is held in a variable because the drawer takes a non-const reference, which
        // a literal cannot bind to.
        uint8_t variant = 2;
        y = y0 + 197;
        DrawPartenerSection(s, x0, y, thin, thick, variant);
        y = y0 + 237;
        DrawActIdentitate(s, x0, y, thin, thick);
        y = y0 + 240;
        DrawActIdentitateFootnote(s, x0, y, thin, thick);
    } else if (IsInquiry(Tip)) {
        y = y0 + 201;
        DrawVerificareTeren(s, x0, y, thin, thick);
    }
}

void DrawNrDosarLabels(PageSurface& s, float& X, float& Y, int&, int&, uint8_t& Tip) {
    SetFont(s, kTextFont, 12, true);
    if (IsRequest(Tip)) {
        PrintAt(s, X, Y, "Nr dosar");
        PrintAt(s, X, Y + 5, "Data cerere");
    }
    s.FontBold = false;
}

void DrawAnexaCaption(PageSurface& s, float& X, float& Y, int&, int&, uint8_t& Tip) {
    SetFont(s, kTextFont, 8, true);
    if (IsRequest(Tip)) PrintTexts(s, X, Y, kAnexaRequest);
    else if (IsInquiry(Tip)) PrintTexts(s, X, Y, kAnexaInquiry);
    s.FontBold = false;
}

void DrawCerereHeader(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip) {
    s.FontItalic = false;
    s.FontUnderline = false;
    DrawFrame(s, X, Y, X + 169, Y + 17, thin, thick);
    DrawLogo(s);

    SetFont(s, kTextFont, 10, true);
    PrintAt(s, X + 18, Y + 6, "UNITATEA ADMINISTRATIV TERITORIALA");
    DrawFillInLine(s, X + 92, Y + 9, X + 154, Y + 9);

    SetFont(s, kTitleFont, 15, true);
    if (IsRequest(Tip)) {
        PrintTexts(s, X, Y, kTitleRequest);
        for (const SizedText& t : kSubtitlesRequest) {
            s.FontSize = t.size;
            PrintAt(s, X + t.text.dx, Y + t.text.dy, t.text.text);
        }
    } else if (IsInquiry(Tip)) {
        PrintTexts(s, X, Y, kTitleInquiry);
        s.FontSize = 12;
        for (const HeaderItem& h : kInquiryHeader) {
            if (h.text) PrintAt(s, X + h.dx1, Y + h.dy1, h.text);
            else DrawFillInLine(s, X + h.dx1, Y + h.dy1, X + h.dx2, Y + h.dy2);
        }
    }
    s.FontBold = false;
}

// The frame spans Y + 8 to Y + 40. Among the bold texts only the heading is underlined, and from
// "Romana" on the texts are regular and underlined.
void DrawSolicitantSection(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& variant) {
    DrawFrame(s, X, Y + 8, X + 169, Y + 40, thin, thick);
    SetFont(s, kTextFont, 10, true);
    s.FontItalic = false;
    s.FontUnderline = true;
    if (variant == 1 || variant == 3) PrintAt(s, X + 3, Y + 9, "A. Subsemnatul(a):");
    else if (variant == 2 || variant == 4) PrintAt(s, X + 3, Y + 9, "A. Domnul/Doamna:");

    s.FontUnderline = false;
    for (const LabelledComb& r : kSolicitantRows) {
        PrintAt(s, X + r.label.dx, Y + r.label.dy, r.label.text);
        DrawComb(s, X + r.comb.dx, Y + r.comb.dy, r.comb.cells, r.comb.length);
    }
    PrintAt(s, X + 11, Y + 34, "Cetatenia?");
    // The check boxes at X + 40 and X + 85 are the ones the filler marks for citizenship codes 1
    // and 2.
    DrawCheckBox(s, X + 40, Y + 34);

    s.FontBold = false;
    s.FontUnderline = true;
    PrintAt(s, X + 45, Y + 34, "Romana");
    DrawCheckBox(s, X + 85, Y + 34);
    PrintAt(s, X + 90, Y + 34, "Alte tari");
    DrawFillInLine(s, X + 108, Y + 37, X + 160, Y + 37);
    // The underline stays on: the civil-status question inherits it.
}

}  // namespace printform

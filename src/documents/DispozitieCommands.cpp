/*
 * Prints request dispositions as RTF: one disposition for the selected request, or a batch for a
 * range of request numbers. Both paths load a template into a header and a body and let
 * FillDispozitie replace the body's placeholders. The result is written to Disp.rtf and then
 * opened. SablonDispozitie picks the single print's template from the request state, while the
 * batch always loads the granting template and fills one copy of the body per request. Any
 * exception in either path is caught and passed to ReportDocumentError together with the message
 * about a disposition left open.
 */
#include "documents/DispozitieCommands.h"

#include "documents/ComenziDocumente.h"
#include "documents/DocText.h"

#include "core/Helpers.h"
#include "documents/FillDispozitie.h"
#include "documents/Sablon.h"
#include "documents/frmAnexa2.h"
#include "ui/Ui.h"

#include <QAction>

namespace {

const QString kDisp = QStringLiteral("Disp.rtf");
// Passed to ReportDocumentError with whatever exception either print throws.
const QString kStillOpen = QStringLiteral("Inchideti dispozitia deschisa anterior!");

}  // namespace

QString SablonDispozitie(const QVariant& stare) {
    // A Null or invalid state gives no template. States 3/9 and 7/8 share one template; for
    // example, 6 gives "repunere.rtf".
    if (!stare.isValid() || stare.isNull()) return {};
    switch (stare.toInt()) {
    case 2: return QStringLiteral("acordare.rtf");
    case 3:
    case 9: return QStringLiteral("suspendare.rtf");
    case 4: return QStringLiteral("incetare.rtf");
    case 5: return QStringLiteral("respingere.rtf");
    case 6: return QStringLiteral("repunere.rtf");
    case 7:
    case 8: return QStringLiteral("modificare.rtf");
    default: return {};
    }
}

void TiparesteDispozitia(db::Database& d, qint64 cerereId) {
    try {
        const db::Recordset c = CitesteCerere(d, cerereId);
        // A key that matches no request prints nothing and shows no message.
        if (c.eof()) return;
        // State 1 is told it has no disposition. A Null state passes this check, finds no template
        // and stops silently at the next check.
        if (!c.isNull("Stare") && c.integer("Stare") == 1) {
            ui::MsgBox(QStringLiteral("Aceasta cerere nu are dispozitie!"));
            return;
        }
        const QString sablon = SablonDispozitie(c.value("Stare"));
        if (sablon.isEmpty()) return;
        QString body, header;
        if (!LoadSablon(SablonPath(sablon), body, header)) return;
        // The key and the state are narrowed to int32_t and uint8_t as read from the row; when the
        // fill returns false, no file is written.
        if (!FillDispozitie(d, int32_t(c.integer("CerereID")), body, uint8_t(c.integer("Stare")))) return;
        WriteDocument(DocumentPath(kDisp), SingleDocument(header, body));
        OpenRtf(DocumentPath(kDisp));
    } catch (...) {
        ReportDocumentError(std::current_exception(), kStillOpen);
    }
}

void TiparesteDispozitiile(db::Database& d, QWidget* parent, QAction* menuItem, const Anexa2Link& link) {
    {
        frmAnexa2 dlg(link, parent);
        ui::ShowModal(&dlg);
    }
    if (!link.ESTE_OK) return;
    // Modes 1 and 3 only show the not-yet-available message. Mode 2 prints by range; any other
    // mode reaches the count message with zero bodies and writes nothing.
    if (link.ModTiparAnexa2 == 1 || link.ModTiparAnexa2 == 3) {
        ui::MsgBox(QStringLiteral("Aceasta facilitate nu e realizata inca!"));
        return;
    }
    const bool byRange = link.ModTiparAnexa2 == 2;
    // Both bounds are inclusive in the query below.
    const double min = link.NrActMin, max = link.NrActMax;

    // The caption changes while the run lasts; the guard below sets the after-run caption on every
    // way out, early returns and exceptions included.
    menuItem->setText(kCaptionRun);
    ui::WaitCursor wait;
    // The caption reads as after a run however the run ends.
    struct Caption {
        QAction* item;
        ~Caption() { item->setText(kCaptionAfter); }
    } caption{menuItem};
    try {
        QString body, header;
        if (!LoadSablon(SablonPath(QStringLiteral("acordare.rtf")), body, header)) return;
        QStringList bodies;
        if (byRange) {
            db::Recordset cereri = d.query(
                QStringLiteral("SELECT CerereID, NrCerere FROM Cereri WHERE NrCerere >= ? AND NrCerere <= ? "
                               "ORDER BY NrCerere, CerereID"),
                {min, max});
            if (cereri.eof()) {
                ui::MsgBox(QStringLiteral("Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!"));
                return;
            }
            // Requests are taken in number order, and each gives at most one page: its Dispozitii
            // row with the lowest key.
            for (; !cereri.eof(); cereri.MoveNext()) {
                const qint64 id = cereri.integer("CerereID");
                const db::Recordset disp = d.query(
                    QStringLiteral("SELECT DispozitieID, Stare FROM Dispozitii WHERE CerereID = ? ORDER BY DispozitieID LIMIT 1"),
                    {id});
                // Each request without a disposition gets its own message box and is skipped; the
                // run goes on.
                if (disp.eof()) {
                    ui::MsgBox(QStringLiteral("Cererea nr ") + doctext::numberText(cereri.value("NrCerere")) +
                               QStringLiteral(" nu are dispozitie!"));
                    continue;
                }
                // Nothing writes a disposition's state yet; the granting template's state then.
                const uint8_t stare = disp.isNull("Stare") ? 2 : uint8_t(disp.integer("Stare"));
                // Each request fills its own copy, so the loaded body keeps its placeholders for
                // the next request.
                QString copy = body;
                // A false fill ends the whole batch, and the pages filled so far are not written.
                if (!FillDispozitie(d, int32_t(id), copy, stare)) return;
                bodies.append(copy);
            }
        }
        // Set before the message box, so the caption already reads as after the run while the
        // count is shown.
        caption.item->setText(kCaptionAfter);
        ui::MsgBox(QStringLiteral("Au fost generate ") + QString::number(bodies.size()) + QStringLiteral(" dispozitii!"));
        // With no pages, Disp.rtf is left as it was and nothing is opened.
        if (bodies.isEmpty()) return;
        WriteDocument(DocumentPath(kDisp), BatchDocument(header, bodies));
        // Opened by its bare name rather than through DocumentPath, unlike the single print.
        OpenRtfDirect(kDisp, KingsoftWriters::Open);
    } catch (...) {
        ReportDocumentError(std::current_exception(), kStillOpen);
    }
}

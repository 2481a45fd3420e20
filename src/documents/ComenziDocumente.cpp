#include "documents/ComenziDocumente.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "ui/Ui.h"

#include <functional>

namespace {

// The key of the request as stored; 0 after the message of a row gone.
int32_t cerereStocata(qint64 cerereId) {
    const db::Recordset c = CitesteCerere(cerereId);
    return c.eof() ? 0 : int32_t(c.integer(QStringLiteral("CerereID")));
}

using Filler = std::function<bool(int32_t, QString&)>;

// Loads the template, fills it, writes the document; false when a step stopped it.
bool scrie(const QString& sablon, const QString& iesire, int32_t cerereId, const Filler& fill) {
    QString body, header;
    if (!LoadSablon(SablonPath(sablon), body, header)) return false;
    if (!fill(cerereId, body)) return false;
    WriteDocument(DocumentPath(iesire), SingleDocument(header, body));
    return true;
}

// The notice, the declaration and the generator.
void documentSimplu(qint64 cerereId, const QString& sablon, const QString& iesire, const QString& inchideti,
                    const Filler& fill) {
    try {
        const int32_t id = cerereStocata(cerereId);
        if (id == 0) return;
        if (!scrie(sablon, iesire, id, fill)) return;
        OpenRtf(DocumentPath(iesire));
    } catch (...) {
        ReportDocumentError(std::current_exception(), inchideti);
    }
}

}  // namespace

db::Recordset CitesteCerere(qint64 cerereId) {
    db::Recordset c = BazaDate->query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereId});
    if (c.eof()) ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
    return c;
}

void ComandaComunicare(qint64 cerereId) {
    documentSimplu(cerereId, QStringLiteral("comunicare.rtf"), QStringLiteral("Comunic.rtf"),
                   QStringLiteral("Inchideti comunicarea deschisa anterior!"), FillComunicare);
}

void ComandaDeclaratie(qint64 cerereId) {
    documentSimplu(cerereId, QStringLiteral("declaratie.rtf"), QStringLiteral("Declar.rtf"),
                   QStringLiteral("Inchideti declaratia deschisa anterior!"), FillDeclaratie);
}

void GenerateActCerere(const QString& kind, const QString& sablon, qint64 cerereId, const QDate& dataFisa) {
    const Filler fill = kind == QLatin1String("Fisa")
        ? Filler([&dataFisa](int32_t id, QString& body) { return FillFisaCalcul(id, body, dataFisa); })
        : Filler(FillAdeverintaAJOFM);
    documentSimplu(cerereId, sablon, sablon, QStringLiteral("Inchideti ") + kind + QStringLiteral(" deschisa anterior!"), fill);
}

void ComandaDispozitieSpeciala(DispozitieSpeciala tip, qint64 cerereId) {
    const bool incalzire = tip == DispozitieSpeciala::Incalzire;
    const QString iesire = incalzire ? QStringLiteral("DispCald.rtf") : QStringLiteral("DispOre.rtf");
    try {
        const int32_t id = cerereStocata(cerereId);
        if (id == 0) return;
        if (!scrie(incalzire ? QStringLiteral("caldura.rtf") : QStringLiteral("DispOreM.rtf"), iesire, id,
                   incalzire ? Filler(FillDispozitieIncalzire) : Filler(FillDispozitieOre)))
            return;
        OpenRtfDirect(iesire, KingsoftWriters::Skip);
    } catch (...) {
        ReportDocumentError(std::current_exception(), QStringLiteral("Inchideti dispozitia deschisa anterior!"));
    }
}

bool ComandaAnchetaU(qint64 cerereId, db::Recordset& recCereri) {
    recCereri = CitesteCerere(cerereId);
    return !recCereri.eof();
}

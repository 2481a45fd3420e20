#include "documents/ComenziDocumente.h"

#include "core/Helpers.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "ui/Ui.h"

#include <functional>

namespace {

// The key of the request as stored; 0 after the message of a row gone.
int32_t cerereStocata(db::Database& d, qint64 cerereId) {
    const db::Recordset c = CitesteCerere(d, cerereId);
    return c.eof() ? 0 : int32_t(c.integer(QStringLiteral("CerereID")));
}

using Filler = std::function<bool(db::Database&, int32_t, QString&)>;

// Loads the template, fills it, writes the document; false when a step stopped it.
bool scrie(db::Database& d, const QString& sablon, const QString& iesire, int32_t cerereId, const Filler& fill) {
    QString body, header;
    if (!LoadSablon(SablonPath(sablon), body, header)) return false;
    if (!fill(d, cerereId, body)) return false;
    WriteDocument(DocumentPath(iesire), SingleDocument(header, body));
    return true;
}

// The notice, the declaration and the generator.
void documentSimplu(db::Database& d, qint64 cerereId, const QString& sablon, const QString& iesire, const QString& inchideti,
                    const Filler& fill) {
    try {
        const int32_t id = cerereStocata(d, cerereId);
        if (id == 0) return;
        if (!scrie(d, sablon, iesire, id, fill)) return;
        OpenRtf(DocumentPath(iesire));
    } catch (...) {
        ReportDocumentError(std::current_exception(), inchideti);
    }
}

}  // namespace

db::Recordset CitesteCerere(db::Database& d, qint64 cerereId) {
    db::Recordset c = d.query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereId});
    if (c.eof()) ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
    return c;
}

void ComandaComunicare(db::Database& d, qint64 cerereId) {
    documentSimplu(d, cerereId, QStringLiteral("comunicare.rtf"), QStringLiteral("Comunic.rtf"),
                   QStringLiteral("Inchideti comunicarea deschisa anterior!"), FillComunicare);
}

void ComandaDeclaratie(db::Database& d, qint64 cerereId) {
    documentSimplu(d, cerereId, QStringLiteral("declaratie.rtf"), QStringLiteral("Declar.rtf"),
                   QStringLiteral("Inchideti declaratia deschisa anterior!"), FillDeclaratie);
}

void GenerateActCerere(db::Database& d, const QString& kind, const QString& sablon, qint64 cerereId,
                       const QDate& dataFisa) {
    const Filler fill = kind == QLatin1String("Fisa")
        ? Filler([&dataFisa](db::Database& database, int32_t id, QString& body) {
              return FillFisaCalcul(database, id, body, dataFisa);
          })
        : Filler(FillAdeverintaAJOFM);
    documentSimplu(d, cerereId, sablon, sablon, QStringLiteral("Inchideti ") + kind + QStringLiteral(" deschisa anterior!"), fill);
}

void ComandaDispozitieSpeciala(db::Database& d, DispozitieSpeciala tip, qint64 cerereId) {
    const bool incalzire = tip == DispozitieSpeciala::Incalzire;
    const QString iesire = incalzire ? QStringLiteral("DispCald.rtf") : QStringLiteral("DispOre.rtf");
    try {
        const int32_t id = cerereStocata(d, cerereId);
        if (id == 0) return;
        if (!scrie(d, incalzire ? QStringLiteral("caldura.rtf") : QStringLiteral("DispOreM.rtf"), iesire, id,
                   incalzire ? Filler(FillDispozitieIncalzire) : Filler(FillDispozitieOre)))
            return;
        OpenRtfDirect(iesire, KingsoftWriters::Skip);
    } catch (...) {
        ReportDocumentError(std::current_exception(), QStringLiteral("Inchideti dispozitia deschisa anterior!"));
    }
}

bool ComandaAnchetaU(db::Database& d, qint64 cerereId, db::Recordset& recCereri) {
    recCereri = CitesteCerere(d, cerereId);
    return !recCereri.eof();
}

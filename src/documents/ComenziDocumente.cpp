#include "documents/ComenziDocumente.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "ui/Ui.h"

#include <QTreeWidget>
#include <functional>

namespace {

const QString kSelectati = QStringLiteral("Selecati mai intai o cerere!");

// The key of the list's selected request; 0 after the message of a row not selected or gone.
int32_t cerereSelectata(const CerereSelectata& lista, const QString& selectati) {
    const db::Recordset c = CerereDinLista(lista, selectati);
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

// The notice, the declaration and the generator: the list first, then the database.
void documentSimplu(const CerereSelectata& lista, const QString& sablon, const QString& iesire,
                    const QString& selectati, const QString& inchideti, const Filler& fill) {
    try {
        if (lista.randuri == 0) return;
        if (!CheckCaleBD()) return;
        const int32_t id = cerereSelectata(lista, selectati);
        if (id == 0) return;
        if (!scrie(sablon, iesire, id, fill)) return;
        OpenRtf(DocumentPath(iesire));
    } catch (...) {
        ReportDocumentError(std::current_exception(), inchideti);
    }
}

}  // namespace

CerereSelectata SelectiaListei(const QTreeWidget* lvwCereri) {
    CerereSelectata s;
    s.randuri = lvwCereri->topLevelItemCount();
    const QTreeWidgetItem* item = lvwCereri->currentItem();
    s.selectat = item && item->isSelected();
    if (item) s.cheie = item->text(0);
    return s;
}

db::Recordset CerereDinLista(const CerereSelectata& lista, const QString& selectati) {
    if (!lista.selectat) {
        ui::MsgBox(selectati);
        return {};
    }
    db::Recordset c = BazaDate->query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"),
                                      {qint64(Val(lista.cheie))});
    if (c.eof()) ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
    return c;
}

void ComandaComunicare(const CerereSelectata& lista) {
    documentSimplu(lista, QStringLiteral("comunicare.rtf"), QStringLiteral("Comunic.rtf"), kSelectati,
                   QStringLiteral("Inchideti comunicarea deschisa anterior!"), FillComunicare);
}

void ComandaDeclaratie(const CerereSelectata& lista) {
    documentSimplu(lista, QStringLiteral("declaratie.rtf"), QStringLiteral("Declar.rtf"), kSelectati,
                   QStringLiteral("Inchideti declaratia deschisa anterior!"), FillDeclaratie);
}

void GenerateActCerere(const QString& kind, const QString& sablon, const CerereSelectata& lista,
                       const QDate& dataFisa) {
    const Filler fill = kind == QLatin1String("Fisa")
        ? Filler([&dataFisa](int32_t id, QString& body) { return FillFisaCalcul(id, body, dataFisa); })
        : Filler(FillAdeverintaAJOFM);
    documentSimplu(lista, sablon, sablon, QStringLiteral("Selectati mai intai o cerere!"),
                   QStringLiteral("Inchideti ") + kind + QStringLiteral(" deschisa anterior!"), fill);
}

void ComandaDispozitieSpeciala(DispozitieSpeciala tip, const CerereSelectata& lista) {
    const bool incalzire = tip == DispozitieSpeciala::Incalzire;
    const QString iesire = incalzire ? QStringLiteral("DispCald.rtf") : QStringLiteral("DispOre.rtf");
    try {
        // These two look at the database before the list.
        if (!CheckCaleBD()) return;
        if (lista.randuri == 0) return;
        const int32_t id = cerereSelectata(lista, kSelectati);
        if (id == 0) return;
        if (!scrie(incalzire ? QStringLiteral("caldura.rtf") : QStringLiteral("DispOreM.rtf"), iesire, id,
                   incalzire ? Filler(FillDispozitieIncalzire) : Filler(FillDispozitieOre)))
            return;
        OpenRtfDirect(iesire, KingsoftWriters::Skip);
    } catch (...) {
        ReportDocumentError(std::current_exception(), QStringLiteral("Inchideti dispozitia deschisa anterior!"));
    }
}

bool ComandaAnchetaU(const CerereSelectata& lista, db::Recordset& recCereri) {
    if (!CheckCaleBD()) return false;
    if (lista.randuri == 0) return false;
    recCereri = CerereDinLista(lista);
    return !recCereri.eof();
}

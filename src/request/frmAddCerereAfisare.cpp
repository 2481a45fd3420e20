// The display of a stored request: its request and family rows into the controls, its detail
// rows into the request being edited.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "platform/Error.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CalculCerere.h"
#include "request/DateOptional.h"
#include "request/CerereEditata.h"
#include "request/IncarcaCerere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void frmAddCerere::AfiseazaNumar(int index, const db::Recordset& rec, const QString& column) {
    SetText(index, rec.text(column));
    numereIncarcate_[txtCerere[size_t(index)]] = {txtCerere[size_t(index)]->text(), rec.number(column)};
}

bool frmAddCerere::AfisDate(const db::Recordset& rec) {
    const db::Recordset& fam = *recFam_;
    // Each step shows what it read; a failure stops the display there, and what was not
    // reached keeps its empty value.
    try {
        AfiseazaNumar(0, fam, T("NrDosar"));
        AfiseazaNumar(1, rec, T("NrCerere"));
        dtpData[0]->setValue(DataDinColoana(rec, T("DataCerere")));
        dtpData[2]->setValue(DataDinColoana(rec, T("DataDisp")));
        AfiseazaNumar(20, rec, T("NrDisp"));

        cboCerere[0]->setEditText(fam.text(T("Strada")));
        SetText(2, fam.text(T("Nr")));
        SetText(19, fam.text(T("Bloc")));
        SetText(3, fam.text(T("Sc")));
        SetText(4, fam.text(T("Ap")));
        SetText(5, fam.text(T("Localitate")));
        SetText(6, fam.text(T("Judet")));
        cboCerere[6]->setEditText(fam.text(T("StradaR")));
        SetText(25, fam.text(T("NrR")));
        SetText(23, fam.text(T("BlocR")));
        SetText(24, fam.text(T("ScR")));
        SetText(26, fam.text(T("ApR")));
        SetText(27, fam.text(T("LocalitateR")));
        SetText(28, fam.text(T("JudetR")));
        SetText(7, fam.text(T("Telefon")));
        SetText(8, fam.text(T("Mobil")));

        // A list with nothing stored keeps its default row.
        if (!rec.isNull(T("ReprLegal"))) AlegeDupaValoare(1, rec.value(T("ReprLegal")));
        if (!rec.isNull(T("ModPlata"))) AlegeDupaValoare(2, rec.value(T("ModPlata")));
        SetText(9, rec.text(T("NumeTitularCont")));
        SetText(10, rec.text(T("Cont")));
        SetText(11, rec.text(T("Banca")));

        // The stored totals and counts; the income per member follows from the first two.
        SetText(12, TextCaseta(rec.currency(T("VenitTotal"))));
        SetText(13, rec.isNull(T("VenitPeMembru")) ? QString() : TextCaseta(rec.currency(T("VenitPeMembru"))));
        SetText(14, TextCaseta(rec.currency(T("Cuantum"))));
        SetText(15, rec.text(T("NrMembrii")));
        RecalculeazaVenitPeMembru();
        SetText(16, rec.text(T("NrLucratori")));
        SetText(18, rec.text(T("NrOreLucrate")));
        SetText(17, rec.text(T("DePlata")));
        lblCuantum->setText(TextCaseta(rec.currency(T("Plata"))));
        lblNrOre->setText(rec.isNull(T("NrOreTeoretic")) ? QStringLiteral("0") : rec.text(T("NrOreTeoretic")));

        if (!rec.isNull(T("Stare"))) AlegeDupaValoare(4, rec.value(T("Stare")));
        dtpData[1]->setValue(DataDinColoana(rec, T("DataStare")));
        cboCerere[5]->setEditText(rec.text(T("MotivStare")));
        SetText(21, rec.text(T("Incalzire")));
        chkAncheta->setChecked(rec.yes(T("Ancheta")));
        chkFinAncheta->setChecked(rec.yes(T("FinAncheta")));
        SetText(22, rec.isNull(T("LuniRetro")) ? QStringLiteral("0") : rec.text(T("LuniRetro")));

        const auto cerereID = int32_t(rec.integer(T("CerereID")));
        Definitii.CantitatiBunuri = IncarcaCantitatiBunuri(*BazaDate, cerereID);
        IncarcaDinRandCerere(rec, Definitii);
        const auto locuinte = IncarcaLocuinte(*BazaDate, cerereID);
        for (int i = 0; i < NrCoduriLocuinta; ++i)
            if (locuinte[size_t(i)]) Definitii.LocuinteCerere[size_t(i)].Bifat = true;
        Definitii.VenituriCerere = IncarcaVenituri(*BazaDate, cerereID);
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Eroare in AfisDate: ") + QString::number(e.number()) + QChar(' ') + e.description());
        return false;
    } catch (...) {
        ui::showException(std::current_exception());
        return false;
    }
    return true;
}

#include "reports/ExportSablon.h"

#include "core/Globals.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "platform/IniFileHelper.h"
#include "platform/RegularFile.h"
#include "office/Office.h"
#include "ui/Ui.h"
#include "reports/IesireRaport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace reports {

QString FaraNull(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

namespace {

constexpr int kErrAutomation = 440;

// A marker cell's number; a template without a usable one cannot be filled.
int Marcaj(office::Sheet& sheet, const QString& name, int max) {
    office::Cell c = sheet.cell(name);
    double v = c.getValue();
    if (v == 0) v = c.getString().trimmed().toDouble();
    if (v < 1 || v > max || v != int(v))
        throw AppError(kErrAutomation, QStringLiteral("Celula ") + name + QStringLiteral(" a sablonului nu contine un numar valid"),
                       QStringLiteral("ExportSablon"));
    c.setString(QString());
    return int(v);
}

// Runs of neighbouring columns that some row writes.
QVector<std::pair<int, int>> ColoaneScrise(const QVector<RandRaport>& randuri) {
    int width = 0;
    for (const RandRaport& r : randuri) width = std::max(width, int(r.size()));
    QVector<bool> scrisa(width, false);
    for (const RandRaport& r : randuri)
        for (int c = 0; c < r.size(); ++c)
            if (r[c]) scrisa[c] = true;
    QVector<std::pair<int, int>> runs;
    for (int c = 0; c < width; ++c) {
        if (!scrisa[c]) continue;
        if (!runs.isEmpty() && runs.back().second == c - 1)
            runs.back().second = c;
        else
            runs.append({c, c});
    }
    return runs;
}

// A report template is some tens of KB.
constexpr qint64 kSablonCap = 16 << 20;

void ArataEroare(const AppError& e) { ui::ShowError(e.number(), e.description(), e.source()); }

}  // namespace

QString Antet::text(const QString& cell) const { return sheet_.cell(cell).getString(); }
void Antet::set(const QString& cell, const QString& text) { sheet_.cell(cell).setString(text); }

QString ExportSablon::Extensie() const {
    return familie_ == Familie::Ods ? QStringLiteral(".ods") : QStringLiteral(".xls");
}

QString ExportSablon::NrCerereText(const db::Recordset& copil) { return TextNumar(copil.value(QStringLiteral("NrCerere"))); }

QString ExportSablon::TextNumar(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString();
}

QString ExportSablon::NumeComplet(const QVariant& nume, const QVariant& prenume) {
    return FaraNull(nume) + QChar(' ') + FaraNull(prenume);
}

ExportSablon::Persoana ExportSablon::Titular(const db::Recordset& copil) {
    if (copil.isNull(QStringLiteral("TitularGasit")))
        throw LipsaRand(QStringLiteral("Cererea nr. ") + NrCerereText(copil) +
                        QStringLiteral(" nu are titularul in baza de date (MembruID ") +
                        TextNumar(copil.value(QStringLiteral("MembruID1"))) + QStringLiteral("). Exportul a fost oprit."));
    return {copil.value(QStringLiteral("TitularNume")), copil.value(QStringLiteral("TitularPrenume")),
            copil.value(QStringLiteral("TitularCNP"))};
}

db::Recordset ExportSablon::Selectie() const {
    return SelectieCopii(d_, Limite(), p_.AnScolarID, FiltruGradinita(), UltimaCererePeFamilie());
}

Rezultat ExportSablon::Ruleaza() {
    Primarie primarie;
    QVector<RandRaport> randuri;
    try {
        db::Recordset copii = Selectie();
        if (copii.eof()) {
            ui::MsgBox(MesajGol(), ui::OKOnly, IconGol());
            return Rezultat::FaraDate;
        }
        const QString folder = FolderIesire();
        db::Recordset pr = d_.query(QStringLiteral("SELECT Localitate, Judet, Str, Nr, CodFiscal FROM DatePrimarie"));
        if (pr.eof()) {
            ui::MsgBox(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"), ui::OKOnly);
            return Rezultat::Esuat;
        }
        primarie = {pr.text(QStringLiteral("Localitate")), pr.text(QStringLiteral("Judet")), pr.text(QStringLiteral("Str")),
                    pr.text(QStringLiteral("Nr")), pr.text(QStringLiteral("CodFiscal"))};
        const QString sablon = NumeSablon() + Extensie();
        if (IniFileHelper().FileStatus(appenv::inProgramFolder(QStringLiteral("Acte/") + sablon)) != IniFileHelper::Present) {
            ui::MsgBox(QStringLiteral("Nu exista fisierul sablon ") + sablon + QStringLiteral(". Sunati la 0700-000000!"),
                       ui::OKOnly);
            return Rezultat::Esuat;
        }
        // Every row is read before the copy is made, so a missing look-up leaves no copy behind.
        for (int nr = 1; !copii.eof(); copii.MoveNext(), ++nr) randuri.append(Rand(copii, nr));

        const std::optional<QString> gradinita = Gradinita();
        const QString nume = gradinita ? NumeIesire(primarie.Localitate, *gradinita, sablon)
                                       : NumeIesire(primarie.Localitate, sablon);
        cale_ = QDir(folder).filePath(nume);
        QString deschisDe;
        if (office::isOpenElsewhere(cale_, &deschisDe)) {
            ui::MsgBox(Mesaj70() + deschisDe, ui::OKOnly);
            return Rezultat::Esuat;
        }
        if (!QDir().mkpath(folder))
            throw AppError(75, QStringLiteral("Dosarul ") + QDir::toNativeSeparators(folder) + QStringLiteral(" nu poate fi creat"),
                           QStringLiteral("ExportSablon"));
    } catch (const LipsaRand& e) {
        ui::MsgBox(e.text(), ui::OKOnly, ui::Exclamation);
        return Rezultat::Esuat;
    } catch (const AppError& e) {
        ArataEroare(e);
        return Rezultat::Esuat;
    } catch (const std::exception& e) {
        ui::ShowError(kErrAutomation, errorText(e), NumeSablon());
        return Rezultat::Esuat;
    }

    // From the copy on, a failure removes the copy: an unfilled template must not pass for a report.
    bool copiat = false;
    try {
        const QString sablon = appenv::inProgramFolder(QStringLiteral("Acte/") + NumeSablon() + Extensie());
        // Through the one reader: a named pipe or a device in the template's place is refused
        // by its path, never waited on nor copied.
        QByteArray continut;
        QString why;
        if (regularfile::readWhole(sablon, kSablonCap, continut, &why) != regularfile::Read::Done) {
            ArataEroare(AppError(75, regularfile::cannotReadText(sablon, why), QStringLiteral("ExportSablon")));
            return Rezultat::SablonRefuzat;
        }
        // A folder at the copy's name is no copy still open: it is said for what it is.
        if (QFileInfo fi(cale_); fi.isDir() && !fi.isSymLink())
            throw AppError(75, QStringLiteral("Raportul nu poate fi scris in ") + QDir::toNativeSeparators(cale_) +
                                   QStringLiteral(": acolo este un dosar."), QStringLiteral("ExportSablon"));
        if (QFileInfo::exists(cale_) && !QFile::remove(cale_))
            throw AppError(70, QStringLiteral("Fisierul ") + QDir::toNativeSeparators(cale_) +
                                   QStringLiteral(" nu poate fi inlocuit"), QStringLiteral("ExportSablon"));
        // The copy is ours, writable by the clerk whatever the template's own rights.
        if (!regularfile::writeWhole(cale_, continut, &why))
            throw AppError(75, QStringLiteral("Sablonul nu poate fi copiat in ") + QDir::toNativeSeparators(cale_) +
                                   QStringLiteral(": ") + why, QStringLiteral("ExportSablon"));
        copiat = true;
        Umple(cale_, primarie, randuri);
    } catch (const std::exception& e) {
        if (copiat) QFile::remove(cale_);
        if (const auto* app = dynamic_cast<const AppError*>(&e)) {
            if (app->number() == 70)
                ui::MsgBox(Mesaj70(), ui::OKOnly);
            else if (app->number() == office::ErrCannotStart && familie_ == Familie::Excel)
                ui::MsgBox(QStringLiteral("Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!"), ui::OKOnly);
            else
                ArataEroare(*app);
        } else {
            ui::ShowError(kErrAutomation, errorText(e), NumeSablon());
        }
        return Rezultat::Esuat;
    }

    if (p_.DeschideCopia) {
        try {
            office::openInCalc(cale_);
        } catch (const AppError& e) {
            // The filled copy stays; the clerk learns where, and why Calc did not show it.
            ui::MsgBox(QStringLiteral("Raportul a fost scris in\r\n") + QDir::toNativeSeparators(cale_) +
                           QStringLiteral("\r\ndar LibreOffice Calc nu l-a putut deschide:\r\n") + e.description(),
                       ui::OKOnly, ui::Exclamation);
            return Rezultat::Nedeschis;
        }
    }
    return Rezultat::Exportat;
}

void ExportSablon::Umple(const QString& cale, const Primarie& primarie, const QVector<RandRaport>& randuri) {
    if (familie_ == Familie::Ods) {
        office::Document doc = office::Document::load(cale);
        office::Sheet sheet = doc.sheet(0);
        const auto [ultima, primul] = UmpleFoaie(sheet, primarie, randuri);
        const int ultimRand = primul + int(randuri.size()) - 1;
        // A double line of 0.01 mm with no gap is no line at all for LibreOffice (the frame would
        // vanish): one thin line, as the .xls family draws it.
        const office::BorderLine linie{0, 26, 0, 0};
        office::TableBorder b;
        b.bottom = {true, linie};
        b.right = {true, linie};
        b.horizontal = {true, linie};
        b.vertical = {true, linie};
        sheet.setTableBorder({0, primul, ultima, ultimRand}, b);
        office::TableBorder stanga;
        stanga.left = {true, linie};
        sheet.setTableBorder({0, primul, 0, ultimRand}, stanga);
        doc.store();
        doc.close();
        return;
    }
    office::xl::Workbook wb = office::xl::Workbook::open(cale);
    SetupSheetPage(wb);
    office::Sheet sheet = wb.document().sheet(0);
    const auto [ultima, primul] = UmpleFoaie(sheet, primarie, randuri);
    const int primulXl = primul + 1, ultimXl = primul + int(randuri.size()), colXl = ultima + 1;
    wb.range(ultimXl, 1, ultimXl, colXl).borders(office::xl::EdgeBottom).setWeight(office::xl::Thin);
    office::xl::Range bloc = wb.range(ultimXl, 1, primulXl, colXl);
    for (int index : {office::xl::EdgeLeft, office::xl::EdgeRight, office::xl::InsideHorizontal, office::xl::InsideVertical})
        bloc.borders(index).setWeight(office::xl::Thin);
    wb.save();
    wb.close();
}

std::pair<int, int> ExportSablon::UmpleFoaie(office::Sheet& sheet, const Primarie& primarie,
                                             const QVector<RandRaport>& randuri) {
    const int ultima = Marcaj(sheet, QStringLiteral("A1"), 255) - 1;
    const int primul = Marcaj(sheet, QStringLiteral("A2"), 1048576) - 1;
    Antet antet(sheet);
    ScrieAntet(antet, primarie);

    // One row after another, each written into a fresh row inserted below the one before: the
    // same as inserting them all at once below the template's data row and writing the block
    // in one call per run of columns.
    const auto runs = ColoaneScrise(randuri);
    int latime = ultima;
    for (const auto& r : runs) latime = std::max(latime, r.second);
    QList<QVariantList> sablon;
    bool lipsesc = false;
    for (const RandRaport& r : randuri)
        for (const auto& run : runs)
            for (int c = run.first; c <= run.second; ++c) lipsesc = lipsesc || c >= r.size() || !r[c];
    if (lipsesc) sablon = sheet.getDataArray({0, primul, latime, primul});

    const int n = int(randuri.size());
    // LibreOffice gives inserted rows the formatting of the row above them.
    sheet.insertRows(primul + 1, n);
    for (const auto& run : runs) {
        QList<QVariantList> bloc;
        bloc.reserve(n);
        for (int i = 0; i < n; ++i) {
            const RandRaport& r = randuri[i];
            QVariantList row;
            for (int c = run.first; c <= run.second; ++c) {
                if (c < r.size() && r[c])
                    row.append(*r[c]);
                else  // the first row keeps the template's cell; the inserted ones stay empty
                    row.append(i == 0 && !sablon.isEmpty() ? sablon[0].value(c) : QVariant());
            }
            bloc.append(row);
        }
        sheet.setDataArray(run.first, primul, bloc);
    }
    // The row left empty below the block took the data row's formatting with its lines: only
    // the data rows are framed.
    const office::TableBorder fara{{true, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}};
    sheet.setTableBorder({0, primul + n, ultima, primul + n}, fara);
    return {ultima, primul};
}

void ExportSablon::SetupSheetPage(office::xl::Workbook& wb) {
    static const int coduri[] = {office::xl::PaperA3, office::xl::PaperA4, office::xl::PaperA5};
    office::xl::PageSetup page = wb.pageSetup();
    if (p_.FormatPagina < 0)
        ui::MsgBox(QStringLiteral("Nesetat formatul paginii!"), ui::OKOnly);
    else if (p_.FormatPagina <= 2 && AppWord != 5)
        page.setPaperSize(coduri[p_.FormatPagina]);
    page.setOrientation(p_.Portret ? office::xl::Portrait : office::xl::Landscape);
}

}  // namespace reports

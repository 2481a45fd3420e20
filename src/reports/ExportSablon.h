#pragma once
// The steps every report shares: select the month's children, check the town hall and the
// template, copy the template into the output folder, fill the copy's header and one row per
// child through the office, frame the rows, store the copy and open it for the clerk.
#include "db/Db.h"
#include "reports/ParametriRaport.h"
#include "reports/SelectieCopii.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>
#include <stdexcept>

namespace office {
class Sheet;
namespace xl {
class Workbook;
}
}  // namespace office

namespace reports {

// The town hall's row.
struct Primarie {
    QString Localitate, Judet, Str, Nr, CodFiscal;
};

// A text column's value; Null reads as empty.
QString FaraNull(const QVariant& v);

// A data row: the cell of each column from A (index 0); a column left out keeps what the
// template's data row holds.
using RandRaport = QVector<std::optional<QVariant>>;

// A row the report needs and the database lacks; the text names the request.
class LipsaRand : public std::runtime_error {
public:
    explicit LipsaRand(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The header cells of the first sheet, by name ("B4").
class Antet {
public:
    explicit Antet(office::Sheet& sheet) : sheet_(sheet) {}
    QString text(const QString& cell) const;
    void set(const QString& cell, const QString& text);

private:
    office::Sheet& sheet_;
};

class ExportSablon {
public:
    // `d`: the database the report reads.
    ExportSablon(db::Database& d, const ParametriRaport& p, Familie familie) : d_(d), p_(p), familie_(familie) {}
    virtual ~ExportSablon() = default;

    // Runs the export; shows every message itself and never throws.
    Rezultat Ruleaza();

    // The month's children of this report and family, in report order.
    db::Recordset Selectie() const;

protected:
    // "Anexa2": the template is Acte/<name>.xls or .ods.
    virtual QString NumeSablon() const = 0;
    // Anexa 2's kindergarten, part of the output name.
    virtual std::optional<QString> Gradinita() const { return std::nullopt; }
    virtual std::optional<int> FiltruGradinita() const { return std::nullopt; }
    virtual LimiteData Limite() const = 0;
    // Whether a family counts once, by its latest request in force in the month.
    virtual bool UltimaCererePeFamilie() const { return true; }
    virtual QString MesajGol() const = 0;
    virtual int IconGol() const = 0;
    virtual QString Mesaj70() const = 0;
    virtual void ScrieAntet(Antet& antet, const Primarie& primarie) = 0;
    // The data row of the current child; the look-ups it needs throw LipsaRand when a row is missing.
    virtual RandRaport Rand(const db::Recordset& copil, int nr) = 0;

    // The text of the request's number, for messages.
    static QString NrCerereText(const db::Recordset& copil);
    // The titular's Nume, Prenume and CNP (MembruID1 of the request).
    struct Persoana {
        QVariant Nume, Prenume, CNP;
    };
    Persoana Titular(const db::Recordset& copil);
    // "Nume Prenume", a missing part empty, the blank kept.
    static QString NumeComplet(const QVariant& nume, const QVariant& prenume);
    // A number as its shortest text (12, 12.5); empty for Null.
    static QString TextNumar(const QVariant& v);

    db::Database& d_;
    const ParametriRaport& p_;
    const Familie familie_;

private:
    QString Extensie() const;
    void Umple(const QString& cale, const Primarie& primarie, const QVector<RandRaport>& randuri);
    // Marker cells, header, rows; returns the block's last column and first row (from 0).
    std::pair<int, int> UmpleFoaie(office::Sheet& sheet, const Primarie& primarie, const QVector<RandRaport>& randuri);
    void SetupSheetPage(office::xl::Workbook& wb);

    QString cale_;
};

}  // namespace reports

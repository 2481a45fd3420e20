#include "request/BifeCalcul.h"

#include "platform/Error.h"
#include "request/CerereEditata.h"

ListaBifeCitita CitesteListaBife(db::Database& database) {
    ListaBifeCitita r;
    db::Recordset rs = database.query(
        QStringLiteral("SELECT NrBifa, Tip, Cod, Denumire, Valoare FROM ListaBife ORDER BY NrBifa"));
    for (; !rs.eof(); rs.MoveNext()) {
        RandBife b;
        b.NrBifa = int(rs.integer(QStringLiteral("NrBifa")));
        b.Tip = rs.text(QStringLiteral("Tip"));
        b.Cod = int(rs.integer(QStringLiteral("Cod")));
        b.Denumire = rs.text(QStringLiteral("Denumire"));
        b.Valoare = rs.currency(QStringLiteral("Valoare"));
        // Goods are the rows from NrBifa 10 on: a check row missing does not pull one into the list.
        QVector<RandBife>& parte = b.NrBifa <= NrRanduriBife ? r.Bife : r.Bunuri;
        const int loc = b.NrBifa <= NrRanduriBife ? NrRanduriBife : NrBunuri;
        if (parte.size() < loc) parte.append(b);
    }
    return r;
}

Cantitate CitesteCantitate(QStringView text) {
    text = text.trimmed();
    qsizetype n = 0;
    if (n < text.size() && (text[n] == QLatin1Char('-') || text[n] == QLatin1Char('+'))) ++n;
    bool separator = false;
    int digits = 0;
    for (; n < text.size(); ++n) {
        const QChar c = text[n];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    Cantitate q;
    if (digits == 0) return q;
    switch (Currency::parse(text.left(n), q.Valoare)) {
    case Currency::Parse::Ok:
        break;
    case Currency::Parse::OutOfRange:
        q.PreaMare = true;
        break;
    case Currency::Parse::Invalid:  // cannot happen: the part read is a number
        q.Valoare = Currency();
        break;
    }
    return q;
}

TotalBunuri CalculeazaTotal(const QVector<Cantitate>& cantitati, const QVector<Currency>& valori) {
    TotalBunuri t;
    const qsizetype n = std::min(cantitati.size(), valori.size());
    for (qsizetype i = 0; i < n; ++i)
        if (cantitati[i].PreaMare) return {TotalBunuri::CantitatePreaMare, Currency()};
    try {
        for (qsizetype i = 0; i < n; ++i)
            // Both have four decimals: the product is scaled back once, rounded half to even.
            t.Total += cantitati[i].Valoare.mulDiv(valori[i].raw(), Currency::kScale);
    } catch (const AppError&) {
        // Only the checked arithmetic throws here.
        return {TotalBunuri::TotalPreaMare, Currency()};
    }
    return t;
}

QString BifeDinLista(const QVector<bool>& bifate, const QString& bifeVechi) {
    QString s;
    for (bool b : bifate) s += b ? QLatin1Char('1') : QLatin1Char('0');
    if (s.size() < NrRanduriBife) s += bifeVechi.mid(s.size(), NrRanduriBife - s.size());
    return s;
}

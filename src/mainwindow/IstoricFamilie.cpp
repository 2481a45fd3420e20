/*
 * Builds the family history under the request list. `citeste` runs a single query over one
 * family's requests, with the state's text joined in as zStare. `randuri` then turns that set into
 * one array of cell texts per request, in the set's order. `columns` gives a caption and width for
 * each column, in the same order as the Column enum. The titular column is never filled here.
 */
#include "mainwindow/IstoricFamilie.h"

#include "core/ListText.h"
#include "refdata/Liste.h"

namespace istoric {

const std::array<ColumnSpec, ColumnCount>& columns() {
    // Widths are in twips; the key column's 0 keeps it at zero width when the window sets its
    // columns.
    static const std::array<ColumnSpec, ColumnCount> cols = {{{"ID", 0},
                                                              {"Cerere", 800},
                                                              {"Stare", 1200},
                                                              {"Data Inceput", 1800},
                                                              {"Data Exp", 1800},
                                                              {"Titular", 2000},
                                                              {"Cuantum", 800},
                                                              {"Motiv", 1800},
                                                              {"Nr membrii", 800},
                                                              {"Nr copii", 800}}};
    return cols;
}

// The family key is bound as a parameter, so it never becomes part of the SQL text.
db::Recordset citeste(db::Database& db, int32_t familieID) {
    return db.query(
        QStringLiteral("SELECT c.CerereID, c.NrCerere, c.DataStart, c.DataStop, c.Cuantum, c.MotivStare, "
                       "c.NrMembrii, c.NrLucratori, ") +
            TextDateGenSql(1, QStringLiteral("c.Stare")) +
            QStringLiteral(" AS zStare FROM Cereri c WHERE c.FamilieID = ? ORDER BY readdate(c.DataStart) DESC"),
        {familieID});
}

QList<Rand> randuri(db::Recordset& rs) {
    QList<Rand> rows;
    // MoveFirst rewinds the set first, so a set that has already been walked still yields every
    // row.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        Rand t;
        t[colID] = rs.text(QStringLiteral("CerereID"));
        t[colCerere] = listtext::number(rs, QStringLiteral("NrCerere"));
        t[colStare] = rs.text(QStringLiteral("zStare"));
        t[colInceput] = listtext::shortDate(rs.date(QStringLiteral("DataStart")));
        t[colExp] = listtext::shortDate(rs.date(QStringLiteral("DataStop")));
        t[colCuantum] = listtext::number(rs, QStringLiteral("Cuantum"));
        t[colMotiv] = rs.text(QStringLiteral("MotivStare"));
        t[colMembrii] = listtext::number(rs, QStringLiteral("NrMembrii"));
        // The children column is filled from NrLucratori, the column the query reads for it.
        t[colCopii] = listtext::number(rs, QStringLiteral("NrLucratori"));
        rows << t;
    }
    return rows;
}

}  // namespace istoric

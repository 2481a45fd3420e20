#include "reports/TichetActiv.h"

namespace reports {

Currency ValoareTichetActiva(db::Database& d) {
    db::Recordset rs = d.query(QStringLiteral("SELECT ValoareTichet FROM AniScolari WHERE Activ = -1"));
    // An active year without a value is taken like no active year.
    return (!rs.eof() && !rs.isNull(QStringLiteral("ValoareTichet")))
               ? Currency::fromDouble(rs.number(QStringLiteral("ValoareTichet")))
               : Currency::fromInt(50);
}

}  // namespace reports

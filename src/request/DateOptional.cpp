#include "request/DateOptional.h"

#include "db/Db.h"

DateOptional::DateOptional(QWidget* parent) : ui::DatePicker(parent) {
    // The older engine's date 0 stands for "no date": the earliest date held is the day after.
    makeOptional(db::zeroDate().addDays(1));
}

QDate DataOptionala(const QDate& d) { return d.isValid() && d > db::zeroDate() ? d : QDate(); }

void DateOptional::setValue(const QDate& d) { setDate(DataOptionala(d)); }

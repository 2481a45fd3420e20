#pragma once
// What the reference-data windows see of the windows that open them.
#include "db/Db.h"

#include <cstdint>

// The main window as the school-year dialog sees it: after a save the dialog has the
// school-year list of the search frame reloaded and set on the active year.
struct ISchoolYearList {
    virtual ~ISchoolYearList() = default;
    virtual void IncarcaComboData() = 0;
};

// A register's list window as its add/edit dialog (`f`) sees it: the mode, the working
// set positioned on the row to edit, and the result the dialog leaves behind.
struct IRegisterCaller {
    virtual ~IRegisterCaller() = default;
    uint8_t Adaug = 0;       // 1 add, 2 edit the row Rec is positioned on
    db::Recordset Rec;       // the window's working set
    bool ESTE_OK = false;    // true only once the dialog has written the row
    // After a write that failed (another workstation changed or removed the row, the file was
    // locked): reads the working set again and shows it, so the clerk sees what the table
    // holds. The row with `key` stays current; none is when it is gone, so a second try
    // cannot write over another row.
    virtual void RereadRec(qint64 key) = 0;
};

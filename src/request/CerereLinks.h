#pragma once
// What the request editor sees of the window that opens it (`f`): the mode, the current
// request and family, and the result it leaves behind.
#include "db/Db.h"

#include <cstdint>

struct ICerereCaller {
    virtual ~ICerereCaller() = default;
    uint8_t Adaug = 0;          // 1 new dossier, 2 correct, 3 new request of the family
    bool ESTE_OK = false;       // true only once the editor has saved the request
    db::Recordset RecCereri;    // the current request (its current row)
    db::Recordset RecFam;       // the current family
};

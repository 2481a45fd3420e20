#pragma once
// What the member editor sees of the request editor that opens it: the mode and the member it
// hands over, the result it reads back, and its member list, whose row r shows member r - 1
// of `Definitii.MatriceMembrii` (the row's text is the member's MembruID, column 3 the CNP).
#include <cstdint>

class QTreeWidget;

struct MembruCaller {
    uint8_t& Adaug;    // 1 add a member, 2 change the member at ElemMat
    uint8_t& ElemMat;  // after OK: the position of the member stored
    bool& ESTE_OK;     // true after OK, false otherwise
    QTreeWidget* lvw;
    static constexpr int kColCnp = 3;  // the member list's CNP column
};

#pragma once
// The children of the selected request printed on page 2 of the filled request form: the
// children asked for into the three blocks of section C, the other children into the four
// rows of section D. Each call reads its rows afresh; the colour is black afterwards.
#include "db/Db.h"
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

void FillCopiiSolicitati(PageSurface& s, uint8_t& k, float& X);
void FillAltiCopii(PageSurface& s, uint8_t& r, float& X, float& Y);
void FillCopilData(PageSurface& s, db::Recordset& copil, float& X, float& Y);
void FillRudenieCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y);
void FillGradinitaCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y);
void FillAltCopil(PageSurface& s, db::Recordset& copil, float& X, float& Y);

}  // namespace printform

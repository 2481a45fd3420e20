#pragma once
// The data of the selected request printed on page 1 of the filled request form (Tip 1) and
// of the filled field inquiry (Tip 2), before the page's texts and lines are drawn over it.
// Every datum prints in the data font and the request colour; the colour is black afterwards.
#include "db/Db.h"
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

void FillCererePage1(PageSurface& s, float& X, float& Y, uint8_t& Tip);

void FillNrDosarData(PageSurface& s, db::Recordset& cerere, float& X, float& Y);
void FillTitular(PageSurface& s, db::Recordset& persoana, float& X, float& Y);
void FillPartener(PageSurface& s, db::Recordset& persoana, float& X, float& Y);
void FillStareCivila(PageSurface& s, db::Recordset& persoana, float& X, float& Y);
void FillAdresa(PageSurface& s, db::Recordset& cerere, float& X, float& Y);
void FillStudii(PageSurface& s, db::Recordset& persoana, float& X, float& Y);
void FillOcupatie(PageSurface& s, db::Recordset& persoana, float& X, float& Y);
void FillReprLegal(PageSurface& s, uint8_t& code, float& X, float& Y);
void FillBeneficii(PageSurface& s, uint8_t& which, float& X, float& Y);
void FillNrMembrii(PageSurface& s, float& X, float& Y);
void FillVenitTotalAncheta(PageSurface& s, float& X, float& Y);

}  // namespace printform

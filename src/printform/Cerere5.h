#pragma once
// Page 5 of the request form: income categories 62 to 79, the totals and the declaration.
#include "printform/PageSurface.h"

namespace printform {

void DrawVenituriPremii(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriTransferProprietati(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriAlteSurse(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriStrainatate(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriAlocatii(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriBurse(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriAjutoare(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriAlteSurseDeVenit(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenitTotal(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawDeclaratieSolicitant(PageSurface& surface, float X, float Y, int thin, int thick);

// The web address that ends the personal-data note.
inline constexpr const char* kAdresaDatePersonale = "www.mmanpis.ro";

}  // namespace printform

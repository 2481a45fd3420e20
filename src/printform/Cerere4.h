/*
 * Declares the six drawers of the page-4 income sections; each takes the surface, a position X and
 * Y on the page and the thin and thick pen widths, and returns nothing.
 */
#pragma once
// Page 4 of the request form: income categories 26 to 61.
#include "printform/PageSurface.h"

namespace printform {

void DrawVenituriInvestitii(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriPensii(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriIndemnizatii(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriCrestereCopil(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriIndemnizatiiPermanente(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriAgricole(PageSurface& surface, float X, float Y, int thin, int thick);

}  // namespace printform

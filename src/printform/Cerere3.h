#pragma once
// Page 3 of the request form: section E and income categories 1 to 25.
#include "printform/PageSurface.h"

namespace printform {

void DrawVenituriSectiaE(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriSalariale2(PageSurface& surface, float X, float Y, int thin, int thick);
void DrawVenituriCedareFolosinta(PageSurface& surface, float X, float Y, int thin, int thick);

}  // namespace printform

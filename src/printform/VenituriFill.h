#pragma once
// The value fillers of pages 3 to 5: the amounts of the request being printed, read anew from
// its database (SetCerereTiparita) at each drawing, in the data font and the colour of CuloareCerere.
#include "printform/PageSurface.h"

namespace printform {

// Amounts of categories 1 to 25.
void FillVenituriPage3(PageSurface& surface, float X, float Y);
// Amounts of categories 26 to 61.
void FillVenituriPage4(PageSurface& surface, float X, float Y);
// Amounts of categories 62 to 79, the family total, the amount per member and the applicant.
void FillVenituriPage5(PageSurface& surface, float X, float Y);

}  // namespace printform

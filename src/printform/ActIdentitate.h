#pragma once
// Section B (the partner), the identity-document box and the footnote of identity-document
// kinds; the box is drawn for the applicant and the partner, the footnote on pages 1 and 2.
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

void DrawPartenerSection(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& variant);
void DrawActIdentitate(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawActIdentitateFootnote(PageSurface& s, float& X, float& Y, int& thin, int& thick);

}  // namespace printform

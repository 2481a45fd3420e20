#pragma once
// The field inquiry's record of the home visit on page 1: family composition, incomes, and
// three empty blocks for health, special needs and other aspects.
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

void DrawVerificareTeren(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawAlteAspecte(PageSurface& s, float& X, float& Y, int& thin, int& thick, int16_t& k);

}  // namespace printform

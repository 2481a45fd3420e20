#pragma once
// Page 2 of the request form: section C (three blocks, one child asked for each) and section D
// (four rows, the other children). The field inquiry's page 2 is its conclusions instead.
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

// The page origin of page 2, set by its driver at every call.
inline float Page2X0 = 25;
inline float Page2Y0 = 1;

void DrawCopiiHeadings(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& which);
void DrawCopilBlock(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick);
void DrawAltCopilRow(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick);
// `form` 1 the block form with the document row, 2 the row form; `frameBottom` 0 for the
// block's bottom at Y + 37, otherwise the bottom's offset.
void DrawCopilCells(PageSurface& s, uint8_t& n, float& X, float& Y, int& thin, int& thick, uint8_t& form,
                    int& frameBottom);
void DrawRudenieCopil(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawGradinitaCopil(PageSurface& s, float& X, float& Y, int& thin, int& thick);

}  // namespace printform

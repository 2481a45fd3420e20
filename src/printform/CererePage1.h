#pragma once
// Page 1 of the request form and of the field inquiry: the driver's page origin and the
// section drawers of the top and the middle of the page. Every drawer places its texts, cells
// and boxes at its origin (X, Y) plus constants and changes none of its arguments.
#include "printform/PageSurface.h"

#include <cstdint>

namespace printform {

// The page origin of page 1, set by its driver at every call; the field-verification blocks
// are placed from it.
inline float Page1X0 = 25;
inline float Page1Y0 = 15;

void DrawNrDosarLabels(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip);
void DrawAnexaCaption(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip);
void DrawCerereHeader(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip);
void DrawSolicitantSection(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& variant);
void DrawStareCivila(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawDateContact(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawStudii(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawSituatieProfesionala(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void DrawCapacitateLegala(PageSurface& s, float& X, float& Y, int& thin, int& thick, uint8_t& Tip);
void DrawBeneficiiSociale(PageSurface& s, float& X, float& Y, int& thin, int& thick);

}  // namespace printform

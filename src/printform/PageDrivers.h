#pragma once
// The page drivers of the request form and the field inquiry, and the request their fillers
// print. A page is drawn afresh every time it is shown or printed.
#include "printform/PageSurface.h"

#include <cstdint>
#include <functional>

namespace db {
class Database;
}

namespace printform {

// Form kinds: 1 filled request form, 2 filled field inquiry, 3 blank request form,
// 4 blank field inquiry.
inline bool IsFilled(uint8_t Tip) { return Tip == 1 || Tip == 2; }
inline bool IsInquiry(uint8_t Tip) { return Tip == 2 || Tip == 4; }

// The key of the request the fillers read anew at each drawing: the main window's selected
// request (0 for none); and the database they read it from, which the blank forms read the
// town hall from as well.
void SetCerereTiparita(db::Database& d, int32_t cerereId);
int32_t CerereTiparita();
db::Database& BazaTiparire();

void DrawCererePage1(PageSurface& surface, uint8_t& Tip);
void DrawCererePage2(PageSurface& surface, int& pageIndex, uint8_t& Tip);
void DrawCererePage3(PageSurface& surface, uint8_t& Tip);
void DrawCererePage4(PageSurface& surface, uint8_t& Tip);
void DrawCererePage5(PageSurface& surface, uint8_t& Tip);

// Draws page `index` (0 to 4) with the driver of that page; other indices draw nothing.
void DrawPrintPage(PageSurface& surface, int& index, uint8_t& Tip);

}  // namespace printform

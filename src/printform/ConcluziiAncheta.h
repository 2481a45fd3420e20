#pragma once
// Page 2 of the field inquiry: the conclusions box with the proposal and the signatures, the
// personal-data notice under it, and the applicant's name on a filled inquiry.
#include "printform/PageSurface.h"

namespace printform {

// The agency's web address at the end of the notice.
inline const QString kAgentieWeb = QStringLiteral("www.mmanpis.ro");

void DrawConcluziiAncheta(PageSurface& s, float& X, float& Y, int& thin, int& thick);
void FillNumeTitularAncheta(PageSurface& s, float& X, float& Y);

}  // namespace printform

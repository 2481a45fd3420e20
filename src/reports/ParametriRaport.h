#pragma once
// What an exporter reads from the reports window when it runs.
#include "platform/Currency.h"

#include <QString>
#include <cstdint>

namespace reports {

struct ParametriRaport {
    int Luna = 0;            // 1 to 12
    int An = 0;              // the year box's text, checked to be a year
    uint8_t AnScolarID = 0;  // the active school year, whose requests are reported
    QString AnText;          // that text as shown (the Anexa 2 header writes it)
    Currency ValoareTichet;  // voucher value of the active school year (50 when none)
    int FormatPagina = 1;    // -1 none, 0 A3, 1 A4, 2 A5
    bool Portret = false;
    bool DeschideCopia = true;  // open the stored copy for the clerk (the command-line tool does not)
};

// The two exporter families: the Excel-style one (AppWord 1, 3, 4, 5) on the .xls template and
// the OpenOffice/LibreOffice one (AppWord 2) on the .ods template.
enum class Familie { Excel, Ods };

// What one export came to. FaraDate: nothing to report (its message was shown). Nedeschis: the
// copy is filled but Calc could not open it (its message was shown). SablonRefuzat: the
// template is there but cannot be read (said by its path); no other export of it can succeed.
enum class Rezultat { Exportat, FaraDate, Esuat, Nedeschis, SablonRefuzat };

enum class TipRaport { Anexa2 = 0, Anexa4 = 1, AJPIS = 2, Anexa5 = 3 };

}  // namespace reports

#pragma once
// Print jobs of the preview window, without its widgets: which pages a command prints, the
// installed printers, and the job itself. Every page of a job is drawn before anything goes
// to the printer, so a page that fails to draw leaves no job (and no half-printed sheets).
#include "printform/PageSurface.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace printform {

enum class PrintCommand { OnePage, All, Odd, Even };

// Pages of the form kind: 5 for the request form (1, 3), 2 for the field inquiry (2, 4).
int PageCount(uint8_t Tip);
// The page indices a command draws, in order; `shown` is the index of the page shown.
QList<int> PagesOf(PrintCommand command, int pageCount, int shown);

struct Printers {
    QStringList names;  // as the system lists them
    QString current;    // the default printer, "" when none
};
Printers InstalledPrinters();

// Draws the pages on `target` with a new page after each, then ends the document. The font,
// colour and pen carry from job to job, as on the one printer of the program.
void PrintJob(PageSurface& target, const QList<int>& pages, uint8_t& Tip);
// The same on the named printer (the system's default printer stays as it is).
void PrintJobOn(const QString& printerName, const QList<int>& pages, uint8_t& Tip);

}  // namespace printform

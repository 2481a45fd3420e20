/*
 * Runs print jobs in two phases: every page is drawn onto a RecordingSurface, then the recorded
 * calls are replayed onto the target and the document is ended. The printer's font, colour and pen
 * live in a static RecordingSurface. They are copied into each job first and copied back when the
 * job ends, also when it ends by an exception. Test seams can replace the list of installed
 * printers and the surface that a named-printer job opens.
 */
#include "printform/PrintJob.h"

#include "printform/PageDrivers.h"
#include "printform/PrinterSurface.h"
#include "printform/RecordingSurface.h"
#include "printform/Seams.h"

#include <QPrinterInfo>
#include <optional>

namespace printform {

namespace {

seam::Slot<std::optional<Printers>>& printersSeam() {
    static seam::Slot<std::optional<Printers>> s;
    return s;
}

using Opener = std::function<std::shared_ptr<PageSurface>(const QString&)>;
seam::Slot<Opener>& openerSeam() {
    static seam::Slot<Opener> s;
    return s;
}

// The state the printer keeps between jobs.
RecordingSurface& printerState() {
    // Never drawn on; it only holds the state between jobs, marked as not a preview.
    static RecordingSurface s(false);
    return s;
}

}  // namespace

// Example: kinds 2 and 4 give 2 pages, and any other kind gives 5.
int PageCount(uint8_t Tip) { return IsInquiry(Tip) ? 2 : 5; }

QList<int> PagesOf(PrintCommand command, int pageCount, int shown) {
    QList<int> pages;
    switch (command) {
    // A negative shown index falls back to the first page.
    case PrintCommand::OnePage: pages << (shown >= 0 ? shown : 0); break;
    case PrintCommand::All:
        for (int i = 0; i < pageCount; ++i) pages << i;
        break;
    case PrintCommand::Odd:
        // The indices start at 0: with 5 pages, Odd gives 0, 2, 4 and Even gives 1, 3.
        for (int i = 0; i < pageCount; i += 2) pages << i;
        break;
    case PrintCommand::Even:
        for (int i = 1; i < pageCount; i += 2) pages << i;
        break;
    }
    return pages;
}

Printers InstalledPrinters() {
    if (printersSeam()->has_value()) return **printersSeam();
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void PrintJob(PageSurface& target, const QList<int>& pages, uint8_t& Tip) {
    // The recording takes the target's kind, so the drivers' IsPreview tests (Cls, pens) act as
    // they would on the target itself.
    RecordingSurface job(target.IsPreview());
    CopyState(printerState(), job);
    // Whatever the pages set stays set, also after a page that failed.
    struct Keep {
        RecordingSurface& job;
        // Runs in the destructor, so the state is saved when a driver throws as well.
        ~Keep() { CopyState(job, printerState()); }
    } keep{job};
    for (int index : pages) {
        // DrawPrintPage takes the index by reference; the copy leaves the list as it is.
        int i = index;
        DrawPrintPage(job, i, Tip);
        // A new page is recorded after every page, the last one included.
        job.NewPage();
    }
    // Nothing reaches the target until every page has been drawn, so a driver that throws sends
    // nothing.
    Replay(job.calls, target);
    target.EndDoc();
}

void PrintJobOn(const QString& printerName, const QList<int>& pages, uint8_t& Tip) {
    if (*openerSeam()) {
        const std::shared_ptr<PageSurface> target = (*openerSeam())(printerName);
        PrintJob(*target, pages, Tip);
        return;
    }
    // The surface lives until the job returns.
    const auto target = PrinterSurface::ForPrinter(printerName);
    PrintJob(*target, pages, Tip);
}

namespace testing {
seam::Restore usePrinters(const QStringList& names, const QString& current) {
    return printersSeam().override(Printers{names, current});
}
seam::Restore onPrinterJob(std::function<std::shared_ptr<PageSurface>(const QString&)> open) {
    return openerSeam().override(std::move(open));
}
}  // namespace testing

}  // namespace printform

#include "printform/PrinterSurface.h"

#include "platform/Error.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace printform {

namespace {
// The older runtime's number for a printer that fails.
constexpr int kPrinterError = 482;

[[noreturn]] void printerError(const QPrinter& printer) {
    const QString where = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    throw AppError(kPrinterError, QStringLiteral("Printer error"), where);
}
}  // namespace

PrinterSurface::PrinterSurface() : printer_(QPrinter::HighResolution) {}

PrinterSurface::~PrinterSurface() = default;

std::unique_ptr<PrinterSurface> PrinterSurface::ForPrinter(const QString& printerName) {
    std::unique_ptr<PrinterSurface> s(new PrinterSurface);
    s->printer_.setPrinterName(printerName);
    s->printer_.setPageSize(QPageSize(QPageSize::A4));
    s->printer_.setPageOrientation(QPageLayout::Portrait);
    return s;
}

std::unique_ptr<PrinterSurface> PrinterSurface::ForPdf(const QString& path) {
    std::unique_ptr<PrinterSurface> s(new PrinterSurface);
    s->printer_.setOutputFormat(QPrinter::PdfFormat);
    s->printer_.setOutputFileName(path);
    s->printer_.setResolution(600);
    s->printer_.setPageSize(QPageSize(QPageSize::A4));
    s->printer_.setPageOrientation(QPageLayout::Portrait);
    s->printer_.setFullPage(true);
    return s;
}

QPainter& PrinterSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            painter_.reset();
            printerError(printer_);
        }
        painterChanged();
    } else if (pendingPage_) {
        if (!printer_.newPage()) printerError(printer_);
    }
    pendingPage_ = false;
    return *painter_;
}

void PrinterSurface::NewPage() {
    painter();
    pendingPage_ = true;
}

void PrinterSurface::EndDoc() {
    // The new page after the last one carries nothing: no empty sheet comes out. A job that
    // drew nothing at all still gives its one sheet, as the printer would.
    pendingPage_ = false;
    painter();
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended) printerError(printer_);
}

}  // namespace printform

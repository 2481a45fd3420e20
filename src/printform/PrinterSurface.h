#pragma once
// The printer's surface for one job: an A4 QPrinter, either a printer chosen by name (the
// system's default printer is never changed) or a PDF file. Millimetres from the top-left
// corner of the printable area (of the whole page in a PDF).
#include "printform/PainterSurface.h"

#include <QPrinter>
#include <memory>

namespace printform {

class PrinterSurface : public PainterSurface {
public:
    // A job on the named CUPS printer.
    static std::unique_ptr<PrinterSurface> ForPrinter(const QString& printerName);
    // A job written to a PDF file at 600 dots per inch, an office laser printer's resolution.
    static std::unique_ptr<PrinterSurface> ForPdf(const QString& path);
    ~PrinterSurface() override;

    QString TypeName() const override { return QStringLiteral("Printer"); }
    void Cls() override {}
    // Ends the sheet; the next one starts with the next drawing, so the new page after the
    // last one of a job never comes out as an empty sheet.
    void NewPage() override;
    // Sends the job. Throws when the printer cannot be opened or the job fails.
    void EndDoc() override;

    QPrinter& printer() { return printer_; }

protected:
    QPainter& painter() override;
    double dotsPerMm() const override { return printer_.resolution() / 25.4; }

private:
    PrinterSurface();
    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
    bool pendingPage_ = false;
};

}  // namespace printform

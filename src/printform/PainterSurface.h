#pragma once
// The page surface drawn with a QPainter on a device of a given resolution: the printer (and
// its PDF output) and the preview box. Millimetres become device dots; pens stay in dots.
#include "printform/PageSurface.h"

#include <QFont>
#include <QPainter>

namespace printform {

// The installed family that draws a font name of the forms: "Times New Roman" and
// "MS Sans Serif" by their metric twins, "Monotype Corsiva" by URW Z003 when it is missing.
QString DrawingFamily(const QString& fontName);

// QColor of a colour value stored as 0x00BBGGRR.
QColor ColorOf(unsigned bgr);

class PainterSurface : public PageSurface {
public:
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void PaintPicture(const QImage& picture, double x, double y, double width, double height) override;

protected:
    // The painter of the current page, active; made ready for the next drawing.
    virtual QPainter& painter() = 0;
    // Device dots per millimetre.
    virtual double dotsPerMm() const = 0;
    // Forgets the font set on the last painter (a new painter starts with its own).
    void painterChanged() { fontValid_ = false; }

private:
    void applyPen(QPainter& p);
    QPointF at(double x, double y) const { return {x * dotsPerMm(), y * dotsPerMm()}; }

    // The font last given to the painter and what it was made from.
    bool fontValid_ = false;
    QString fontName_;
    double fontSize_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    double ascent_ = 0;
};

}  // namespace printform

/*
 * Turns PageSurface calls into QPainter drawing. Millimetres are scaled by dotsPerMm, the form's
 * font names map to installed families, and 0x00BBGGRR values become QColor. Print rebuilds the
 * painter's font only when a font field has changed since the last text, and it caches the ascent
 * so that text is placed by its top edge. A subclass calls painterChanged when it starts a new
 * painter, which drops that cache. Lines and boxes use a black pen built from DrawWidth and
 * DrawStyle, with no fill.
 */
#include "printform/PainterSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace printform {

// The comparisons ignore case. Any other name passes through unchanged.
QString DrawingFamily(const QString& fontName) {
    if (fontName.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (fontName.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (fontName.compare(QLatin1String("Monotype Corsiva"), Qt::CaseInsensitive) == 0) {
        // Looked up once per process, so a font installed later is not noticed.
        static const bool installed = QFontDatabase::hasFamily(QStringLiteral("Monotype Corsiva"));
        return installed ? fontName : QStringLiteral("Z003");
    }
    return fontName;
}

// Example: 0x0000FF gives red 255 and 0xFF0000 gives blue 255. The top byte is ignored.
QColor ColorOf(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void PainterSurface::Print(const QString& text) {
    QPainter& p = painter();
    // The font is also built on the first text after a new painter, when fontValid_ is false.
    if (!fontValid_ || fontName_ != FontName || fontSize_ != FontSize || bold_ != FontBold ||
        italic_ != FontItalic || underline_ != FontUnderline) {
        QFont font(DrawingFamily(FontName));
        // A size of zero or less becomes 1 pt.
        font.setPointSizeF(FontSize > 0 ? FontSize : 1);
        font.setBold(FontBold);
        font.setItalic(FontItalic);
        font.setUnderline(FontUnderline);
        p.setFont(font);
        // Measured on the painter's device, so the ascent is in the same dots as at().
        ascent_ = QFontMetricsF(p.font(), p.device()).ascent();
        fontValid_ = true;
        fontName_ = FontName;
        fontSize_ = FontSize;
        bold_ = FontBold;
        italic_ = FontItalic;
        underline_ = FontUnderline;
    }
    // Text follows ForeColor, but Line and Box always draw in black.
    p.setPen(ColorOf(ForeColor));
    // The top of the line cell stands at the current position: the base line one ascent below.
    const QPointF origin = at(CurrentX, CurrentY);
    p.drawText(QPointF(origin.x(), origin.y() + ascent_), text);
}

void PainterSurface::applyPen(QPainter& p) {
    const int width = DrawWidth > 0 ? DrawWidth : 1;
    // A wider pen draws every style solid.
    const Qt::PenStyle style = (DrawStyle == 2 && width == 1) ? Qt::DotLine : Qt::SolidLine;
    QPen pen(Qt::black, width, style, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Keeps Box an outline, whatever brush the painter held before.
    p.setBrush(Qt::NoBrush);
}

void PainterSurface::Line(double x1, double y1, double x2, double y2) {
    QPainter& p = painter();
    applyPen(p);
    p.drawLine(at(x1, y1), at(x2, y2));
}

void PainterSurface::Box(double x1, double y1, double x2, double y2) {
    QPainter& p = painter();
    applyPen(p);
    // Normalized, so the two corners can be given in any order.
    p.drawRect(QRectF(at(x1, y1), at(x2, y2)).normalized());
}

void PainterSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    QPainter& p = painter();
    // The far corner is converted from millimetres, so width and height are in millimetres too.
    p.drawImage(QRectF(at(x, y), at(x + width, y + height)), picture);
}

}  // namespace printform

/*
 * A PageSurface that stores each drawing call as a DrawCall, together with a snapshot of the font,
 * colour and pen in effect at that moment. The stored calls can be read in tests or replayed onto
 * a real surface. Replay sets each call's state on the target before issuing the call, so the
 * output does not depend on the state the target had before.
 */
#include "printform/RecordingSurface.h"

namespace printform {

// The returned reference points into calls and is valid only until the next append, so callers
// fill it in at once.
DrawCall& RecordingSurface::add(DrawCall::Kind kind) {
    DrawCall c{};
    c.kind = kind;
    c.fontName = FontName;
    c.fontSize = FontSize;
    c.bold = FontBold;
    c.italic = FontItalic;
    c.underline = FontUnderline;
    c.color = ForeColor;
    c.drawWidth = DrawWidth;
    c.drawStyle = DrawStyle;
    calls.append(c);
    return calls.last();
}

void RecordingSurface::Print(const QString& text) {
    DrawCall& c = add(DrawCall::Text);
    // Only text stores the current position; lines and boxes take their own coordinates.
    c.x1 = CurrentX;
    c.y1 = CurrentY;
    c.text = text;
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2) {
    DrawCall& c = add(DrawCall::Line);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
}

void RecordingSurface::Box(double x1, double y1, double x2, double y2) {
    DrawCall& c = add(DrawCall::Box);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
}

void RecordingSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
    DrawCall& c = add(DrawCall::Picture);
    // Stored as two corners; Replay turns them back into a width and a height.
    c.x1 = x, c.y1 = y, c.x2 = x + w, c.y2 = y + h;
    c.picture = picture;
}

// Keeps the text calls in the order they were drawn.
QList<DrawCall> RecordingSurface::texts() const {
    QList<DrawCall> out;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text) out.append(c);
    return out;
}

void Replay(const QList<DrawCall>& calls, PageSurface& target) {
    for (const DrawCall& c : calls) {
        // The state is set for every call, also for Cls and NewPage, so after replay the target
        // holds the state of the last call. CurrentX and CurrentY change only for text.
        target.FontName = c.fontName;
        target.FontSize = c.fontSize;
        target.FontBold = c.bold;
        target.FontItalic = c.italic;
        target.FontUnderline = c.underline;
        target.ForeColor = c.color;
        target.DrawWidth = c.drawWidth;
        target.DrawStyle = c.drawStyle;
        switch (c.kind) {
        case DrawCall::Cls: target.Cls(); break;
        case DrawCall::Text:
            target.CurrentX = c.x1;
            target.CurrentY = c.y1;
            target.Print(c.text);
            break;
        case DrawCall::Line: target.Line(c.x1, c.y1, c.x2, c.y2); break;
        case DrawCall::Box: target.Box(c.x1, c.y1, c.x2, c.y2); break;
        // Example: x1 = 10 and x2 = 40 give a width of 30.
        case DrawCall::Picture: target.PaintPicture(c.picture, c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1); break;
        case DrawCall::NewPage: target.NewPage(); break;
        case DrawCall::EndDoc: target.EndDoc(); break;
        }
    }
}

}  // namespace printform

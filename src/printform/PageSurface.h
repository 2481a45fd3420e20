#pragma once
// The one drawing target of every page of the printed forms: the printer, the preview box, or
// the recording surface of the tests. Positions are millimetres from the page's top-left corner.
// The font, colour and pen are plain state that carries from drawer to drawer: a drawer sets
// only what it needs and nothing resets the rest.
#include <QImage>
#include <QString>

namespace printform {

class PageSurface {
public:
    virtual ~PageSurface() = default;

    // "PictureBox" for the preview box; any other name is the printer.
    virtual QString TypeName() const = 0;
    bool IsPreview() const { return TypeName() == QLatin1String("PictureBox"); }

    // The state in effect for the next text, line or box.
    QString FontName = QStringLiteral("MS Sans Serif");
    double FontSize = 8.25;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    unsigned ForeColor = 0;  // 0x00BBGGRR, as the colour settings store it; 0 is black
    int DrawWidth = 1;       // device dots: screen pixels on the preview, printer dots on paper
    int DrawStyle = 0;       // 0 solid, 2 dotted
    double CurrentX = 0;
    double CurrentY = 0;

    // Clears the preview box; the printer ignores it.
    virtual void Cls() = 0;
    // One line of text with the top-left corner of its line cell at (CurrentX, CurrentY), on a
    // transparent background, never wrapped or clipped.
    virtual void Print(const QString& text) = 0;
    // A segment or an outline box in black with the current pen.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Box(double x1, double y1, double x2, double y2) = 0;
    // The picture stretched into the rectangle.
    virtual void PaintPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    // Printer only.
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
};

// Copies the font, colour, pen and current position of one surface onto another.
void CopyState(const PageSurface& from, PageSurface& to);

// Prints a text one character per cell: the first character at x (left) or the last at x (right),
// the next ones `pitch` apart; an empty text prints nothing.
void PrintTextInCells(PageSurface& surface, const QString& text, float x, float y, float pitch,
                      bool alignRight);

// Pens of a page: thin and thick, in dots, by the surface's kind.
struct Pens {
    int thin;
    int thick;
};
Pens PensFor(const PageSurface& surface);

}  // namespace printform

#pragma once
// A surface that draws nothing and logs every call with the state in effect, so a test can
// compare what a page drew against the positions it must have.
#include "printform/PageSurface.h"

#include <QList>

namespace printform {

struct DrawCall {
    enum Kind { Cls, Text, Line, Box, Picture, NewPage, EndDoc } kind = Cls;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: x1,y1 is the position
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false, underline = false;
    unsigned color = 0;
    int drawWidth = 0;
    int drawStyle = 0;
    QImage picture;  // the picture of a Picture call
};

class RecordingSurface : public PageSurface {
public:
    // `preview` makes the kind test answer "PictureBox".
    explicit RecordingSurface(bool preview = false) : preview_(preview) {}

    QString TypeName() const override {
        return preview_ ? QStringLiteral("PictureBox") : QStringLiteral("Printer");
    }
    void Cls() override { add(DrawCall::Cls); }
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void PaintPicture(const QImage&, double x, double y, double w, double h) override;
    void NewPage() override { add(DrawCall::NewPage); }
    void EndDoc() override { add(DrawCall::EndDoc); }

    QList<DrawCall> calls;
    // The texts printed, in order.
    QList<DrawCall> texts() const;

private:
    DrawCall& add(DrawCall::Kind kind);
    bool preview_;
};

// Draws the calls again on another surface, each with the state it was recorded with; the
// target's state is left as the last call had it.
void Replay(const QList<DrawCall>& calls, PageSurface& target);

}  // namespace printform

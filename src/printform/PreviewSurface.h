#pragma once
// The preview box's surface: an A4 page at its real size on screen (96 dots per inch, a
// screen pixel per dot), drawn into an image that keeps its drawing until it is cleared.
#include "printform/PainterSurface.h"

#include <QImage>
#include <memory>

namespace printform {

class PreviewSurface : public PainterSurface {
public:
    static constexpr double kDpi = 96.0;
    PreviewSurface();
    ~PreviewSurface() override;

    QString TypeName() const override { return QStringLiteral("PictureBox"); }
    // Paints the whole page in the window-background colour.
    void Cls() override;
    void NewPage() override {}
    void EndDoc() override {}

    // The page as drawn so far; ends the drawing in progress, the next call starts another.
    const QImage& image();
    // Puts back a page shown before (after a drawing that failed half-way).
    void setImage(const QImage& image);
    // The page size in pixels.
    static QSize pageSize();

protected:
    QPainter& painter() override;
    double dotsPerMm() const override { return kDpi / 25.4; }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace printform

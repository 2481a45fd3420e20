/*
 * A PainterSurface that draws an A4 page into an image at 96 dots per inch. A painter opens on the
 * first drawing and stays open until image() or setImage closes it, so a finished page is read
 * through image(). Each new painter calls painterChanged, so the font is built again.
 */
#include "printform/PreviewSurface.h"

#include <cmath>

namespace printform {

namespace {
const QColor kPaper(Qt::white);
}

QSize PreviewSurface::pageSize() {
    // 210 by 297 mm, as the box's 11907 by 16840 twips at 15 twips a pixel.
    return {int(std::lround(210 * kDpi / 25.4)), int(std::lround(297 * kDpi / 25.4))};
}

PreviewSurface::PreviewSurface() : image_(pageSize(), QImage::Format_RGB32) {
    // 96 / 0.0254 = 3779.5 rounds to 3780 dots per metre, so the image carries its resolution.
    const int dpm = int(std::lround(kDpi / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    image_.fill(kPaper);
}

PreviewSurface::~PreviewSurface() = default;

QPainter& PreviewSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painterChanged();
    }
    return *painter_;
}

// Goes through painter(), so clearing also opens the drawing when none is in progress.
void PreviewSurface::Cls() { painter().fillRect(QRect(QPoint(0, 0), image_.size()), kPaper); }

const QImage& PreviewSurface::image() {
    // The painter is ended before the image is handed out, so no active painter still holds it.
    painter_.reset();
    return image_;
}

void PreviewSurface::setImage(const QImage& image) {
    // The painter is bound to the old image, so it is closed before that image is replaced.
    painter_.reset();
    image_ = image;
}

}  // namespace printform

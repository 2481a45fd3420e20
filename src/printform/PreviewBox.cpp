/*
 * A widget that paints a held page image at its pixel size and turns mouse positions into
 * millimetres on the page at the preview's 96 dots per inch, then emits them as signals. It draws
 * no page itself: setImage replaces the whole image and schedules a repaint.
 */
#include "printform/PreviewBox.h"

#include "printform/PreviewSurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace printform {

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picPrint"));
    // paintEvent draws the image over the box, which is resized to the image, so Qt need not erase
    // the box first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(PreviewSurface::pageSize(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    resize(image_.size());
}

void PreviewBox::setImage(const QImage& image) {
    image_ = image;
    update();
}

// Example: 96 pixels give 25.4 mm, and one pixel is about 0.265 mm.
double PreviewBox::toMm(double pixels) { return pixels * 25.4 / PreviewSurface::kDpi; }

void PreviewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PreviewBox::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Press and release report the one button that changed, while a move reports every button
    // held.
    emit mouseDown(event->button(), toMm(at.x()), toMm(at.y()));
}

void PreviewBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit mouseMove(event->buttons(), toMm(at.x()), toMm(at.y()));
}

void PreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit mouseUp(event->button(), toMm(at.x()), toMm(at.y()));
}

}  // namespace printform

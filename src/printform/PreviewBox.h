#pragma once
// The preview window's page box (picPrint): shows the last page drawn and reports the mouse
// in millimetres on the page, for dragging the page.
#include <QImage>
#include <QWidget>

namespace printform {

class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

    // Pixels to millimetres on the page.
    static double toMm(double pixels);

signals:
    void mouseDown(Qt::MouseButton button, double xMm, double yMm);
    void mouseMove(Qt::MouseButtons buttons, double xMm, double yMm);
    void mouseUp(Qt::MouseButton button, double xMm, double yMm);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

}  // namespace printform

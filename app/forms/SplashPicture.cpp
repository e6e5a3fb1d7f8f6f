#include "SplashPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace quolm {

namespace {

constexpr double CubeEdge = 16; // half the width of a cube's top face

// One isometric cube whose top corner is at `top`: a light top face, a mid left face and a
// dark right face of the same colour.
void PaintCube(QPainter& painter, QPointF top, QColor colour) {
    const double w = CubeEdge;
    const double h = CubeEdge / 2;
    const QPointF left = top + QPointF(-w, h);
    const QPointF right = top + QPointF(w, h);
    const QPointF centre = top + QPointF(0, 2 * h);
    const QPointF drop(0, 2 * h);
    painter.setPen(QPen(colour.darker(250), 1));
    painter.setBrush(colour.lighter(130));
    painter.drawPolygon(QPolygonF({top, right, centre, left}));
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({left, centre, centre + drop, left + drop}));
    painter.setBrush(colour.darker(160));
    painter.drawPolygon(QPolygonF({centre, right, right + drop, centre + drop}));
}

// A pile of three rows, painted from the bottom up so that each cube covers the top faces of
// those it stands on.
void PaintCubePile(QPainter& painter, QPointF base) {
    const QColor colours[] = {QColor(178, 34, 34), QColor(46, 139, 87), QColor(70, 110, 190)};
    const double w = CubeEdge;
    const double h = CubeEdge / 2;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3 - row; ++column) {
            const QPointF top = base + QPointF((2 * column - (2 - row)) * w, -row * 2 * h);
            PaintCube(painter, top, colours[(row + column) % 3]);
        }
    }
}

} // namespace

QImage PaintSplashPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(34, 44, 66));
    sky.setColorAt(1, QColor(6, 8, 14));
    painter.fillRect(image.rect(), sky);

    PaintCubePile(painter, QPointF(56, 48));

    QFont name = painter.font();
    name.setPixelSize(38);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(230, 236, 245));
    painter.drawText(QRect(104, 8, size.width() - 112, 48), Qt::AlignLeft | Qt::AlignVCenter,
                     "Quolm");
    return image;
}

} // namespace quolm

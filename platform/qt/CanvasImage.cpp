/*
 * Wraps the canvas's pixels as rows without padding, so a width of 10 gives 40 bytes per row.
 */
#include "platform/qt/CanvasImage.h"

namespace quolm {

QImage CanvasImage(const TCanvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                  canvas.Width() * 4, QImage::Format_RGB32);
}

} // namespace quolm

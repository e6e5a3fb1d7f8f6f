#pragma once
// A canvas as Qt draws it: an image over the canvas's own pixels, copied only when drawn.

#include <QImage>

#include "platform/Canvas.h"

namespace quolm {

// Valid while the canvas lives and keeps its size.
QImage CanvasImage(const TCanvas& canvas);

} // namespace quolm

#pragma once
// The picture of the splash and about form, drawn rather than loaded from a file.

#include <QImage>
#include <QSize>

namespace quolm {

// A dark gradient, a small pile of voxel cubes on the left and the program's name.
QImage PaintSplashPicture(QSize size);

} // namespace quolm

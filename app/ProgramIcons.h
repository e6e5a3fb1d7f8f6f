#pragma once
// The program's four icons (64 x 64): the choice for associated files; the first is also the
// window icon.

#include <QImage>

namespace quolm {

// Icon `index` 0..3; the first one for an index out of range.
QImage ProgramIcon(int index);

} // namespace quolm

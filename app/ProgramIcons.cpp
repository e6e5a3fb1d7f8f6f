// The icons are PNG files of data/icons, compiled into the program.

#include "app/ProgramIcons.h"

namespace quolm {

QImage ProgramIcon(int index) {
    if (index < 0 || index > 3) {
        index = 0;
    }
    return QImage(":/icons/quolm-" + QString::number(index + 1) + ".png");
}

} // namespace quolm

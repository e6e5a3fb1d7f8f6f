/*
 * Reads a request for a maximised window from the environment and shows the window accordingly;
 * only the exact lower-case word counts.
 */
#include "animeditor/StartupWindow.h"

#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace quolm {

bool TakeMaximisedRequest() {
    const char* value = std::getenv(ShowWindowVariable);
    const bool maximised = value && std::strcmp(value, "maximized") == 0;
    // Comes after the comparison, because unsetting the variable may invalidate value.
    unsetenv(ShowWindowVariable);
    return maximised;
}

void ShowStartupWindow(QWidget& window, bool maximised) {
    if (maximised) {
        window.showMaximized();
    } else {
        window.show();
    }
}

} // namespace quolm

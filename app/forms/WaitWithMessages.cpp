#include "WaitWithMessages.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <thread>

namespace quolm {

void WaitWithMessages(int ms) {
    WaitWithMessagesUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

void WaitWithMessagesUntil(std::chrono::steady_clock::time_point end) {
    using namespace std::chrono;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const steady_clock::time_point now = steady_clock::now();
        if (now >= end) {
            return;
        }
        // A short nap between passes, so that the wait does not keep a core busy.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(end - now, milliseconds(1)));
    }
}

} // namespace quolm

#pragma once
// Runs the event loop of a window test until a condition holds or a time has passed.

#include <QApplication>
#include <QElapsedTimer>

namespace quolm::test {

// Runs the event loop until `done` holds or `milliseconds` have passed; gives `done` then.
template <class Condition> bool WaitFor(Condition done, int milliseconds = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return done();
}

} // namespace quolm::test

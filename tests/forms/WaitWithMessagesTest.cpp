/*
 * Posts real Qt events to a receiver and checks that WaitWithMessages delivers them. The receiver
 * counts user events and, while it has follow-ups left, posts another from inside its own handler.
 * One test needs the queue drained even with a wait of zero; the other needs events that arise
 * during the wait to be handled and the full time to pass.
 */
#include <gtest/gtest.h>

#include "app/forms/WaitWithMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>

namespace quolm {
namespace {

// Counts the events it receives; each one may post a follow-up, as a repaint posts the next.
class EventCounter : public QObject {
public:
    int Received = 0;
    int FollowUps = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        ++Received;
        if (FollowUps > 0) {
            --FollowUps;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }
};

TEST(WaitWithMessages, ProcessesPendingEventsEvenWithoutTime) {
    EventCounter counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    WaitWithMessages(0);
    EXPECT_EQ(counter.Received, 2);
}

TEST(WaitWithMessages, KeepsProcessingEventsPostedWhileItWaits) {
    using namespace std::chrono;
    EventCounter counter;
    counter.FollowUps = 3;
    // One event starts the chain and each of the three follow-ups is posted while its predecessor
    // is handled, which gives the 4 received.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    const steady_clock::time_point start = steady_clock::now();
    WaitWithMessages(200);
    EXPECT_GE(steady_clock::now() - start, milliseconds(200));
    EXPECT_EQ(counter.Received, 4);
}

} // namespace
} // namespace quolm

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

// Steps set out ahead keep to their clock: a step whose time has passed still takes the
// pending events once and returns, and the next returns at its own time, not a whole step later.
TEST(WaitWithMessages, UntilKeepsToTheTimesSetOutAhead) {
    using namespace std::chrono;
    EventCounter counter;
    const steady_clock::time_point start = steady_clock::now();
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    WaitWithMessagesUntil(start - milliseconds(50));
    EXPECT_EQ(counter.Received, 1);
    counter.FollowUps = 2;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    const steady_clock::time_point end = steady_clock::now() + milliseconds(120);
    WaitWithMessagesUntil(end);
    EXPECT_GE(steady_clock::now(), end);
    EXPECT_EQ(counter.Received, 4);
}

} // namespace
} // namespace quolm
